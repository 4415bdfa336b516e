// Scenario: from an empty save folder, a first profile, challenge 1 and a time trial played to their
// results by drags over tiles whose letters are read from the screen, then what the store kept and
// which notices the game raised; and the statistics and awards pages of what was played.
#include "game/scenario/Play.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace glimmet::testing;

// At a tablet's size and a small phone's.
class GameScenario : public ::testing::TestWithParam<std::pair<int, int>> {};

namespace {

bool shows(const json& dump, const std::string& text)
{
    std::vector<json> texts;
    collect(dump.value("tree", json::object()), "QuickText", texts);
    return std::any_of(texts.begin(), texts.end(), [&](const json& t) { return t.value("text", "") == text && t["alpha"].get<double>() > 0; });
}

// The mode buttons of a page's footer, left to right; the spot is inside each button's box.
std::vector<Spot> footerButtons(const json& dump)
{
    std::vector<json> buttons;
    collect(dump.value("tree", json::object()), "GenericButton", buttons);
    std::vector<Spot> spots;
    for (const auto& b : buttons)
        spots.push_back({b["x"].get<double>(), b["y"].get<double>()});
    std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
    // Their parts lie in the page's layers: the box starts at the button's place, a step less a gap wide.
    const double inset = spots.size() > 1 ? 0.3 * (spots[1].x - spots[0].x) : 10;
    for (auto& spot : spots) {
        spot.x += inset;
        spot.y += inset;
    }
    return spots;
}

} // namespace

TEST_P(GameScenario, ProfileThenChallengeOneAndATimeTrialReachTheirResultsAndTheStore)
{
    const auto [width, height] = GetParam();
    HeadlessRun run("game-" + std::to_string(width) + "x" + std::to_string(height));
    // A player who has seen the tutorial goes from the first profile straight to the home page.
    std::ofstream(run.folder / "save" / "glimmet.json") << R"({"users":[],"userID":"0","tutorial":"1"})";
    Journey journey(run, width, height);
    WordFinder finder(std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/en_US/");

    const json welcome = look(journey, "welcome");
    ASSERT_EQ(pageOf(welcome), "profiles-first");
    const auto keys = Journey::keys(welcome);
    const Spot save = journey.text(welcome, "SAVE");
    journey.tap(journey.text(welcome, "LET'S GO"), 1.0);
    journey.type(keys, "ann");
    journey.wait(1.0);
    journey.tap(save, PAGE_WAIT);

    const json home = look(journey, "home");
    ASSERT_EQ(pageOf(home), "home");
    journey.tap(journey.text(home, "PLAY"), PAGE_WAIT);

    const json modes = look(journey, "modes");
    ASSERT_EQ(pageOf(modes), "play");
    journey.shot("modes");
    journey.tap(journey.text(modes, "PLAY"), PAGE_WAIT);

    const json challenges = look(journey, "challenges");
    ASSERT_EQ(pageOf(challenges), "play-story");
    journey.shot("challenges");
    journey.tap(journey.text(challenges, "FIRST LIGHT"), PAGE_WAIT);

    // Challenge 1: information, countdown, words, results.
    const json storyInfo = look(journey, "story-info");
    ASSERT_EQ(pageOf(storyInfo), "play-story-game");
    journey.shot("story-info");
    journey.tap(journey.text(storyInfo, "PLAY"), 1.5);
    journey.shot("story-countdown");
    journey.wait(COUNTDOWN_WAIT - 1.5);
    const double storyStart = journey.now();
    const auto storyWords = playWords(journey, finder, "story", 4, true);
    EXPECT_FALSE(storyWords.empty()) << "no word found on the grid";
    // Challenge 1 lasts 60 seconds from the end of the countdown.
    journey.wait(std::max(0.0, storyStart + 62 - journey.now()));
    const json storyResults = look(journey, "story-results");
    const double storyResultsAt = journey.now();
    journey.shot("story-results");
    const Spot levelSelect = journey.text(storyResults, "CHALLENGES");

    // Back to the mode select through the challenge list, then the time trial.
    journey.tap(levelSelect, PAGE_WAIT);
    const json list = look(journey, "challenges-again");
    ASSERT_EQ(pageOf(list), "play-story");
    journey.key("back", PAGE_WAIT);
    const json modesAgain = look(journey, "modes-again");
    ASSERT_EQ(pageOf(modesAgain), "play");
    const auto dots = Journey::dots(modesAgain);
    ASSERT_GE(dots.size(), 2u);
    journey.tap(dots[1], 1.5);
    const json timeTrialPanel = look(journey, "modes-timetrial");
    journey.tap(journey.text(timeTrialPanel, "PLAY"), PAGE_WAIT);

    const json trialInfo = look(journey, "trial-info");
    ASSERT_EQ(pageOf(trialInfo), "play-timetrial");
    journey.shot("trial-info");
    journey.tap(journey.text(trialInfo, "PLAY"), COUNTDOWN_WAIT);
    const double trialStart = journey.now();
    const auto trialWords = playWords(journey, finder, "trial", 3, true);
    EXPECT_FALSE(trialWords.empty());
    // One misspelt word, for its suggestions on the results' words tab.
    const json running = look(journey, "trial-running");
    const auto misspelt = finder.nonWord(readGrid(running));
    ASSERT_FALSE(misspelt.empty());
    traceWord(journey, misspelt);
    journey.wait(1.6);
    const double trialWordsAt = journey.now();
    // A pause holds the clock and hides the letters until the player resumes.
    const double pauseStart = journey.now();
    journey.tap(pauseButton(running), 1.0);
    const json paused = look(journey, "trial-paused");
    journey.shot("trial-paused");
    journey.tap(journey.text(paused, "RESUME"), 1.0);
    const double pausedFor = journey.now() - pauseStart - 1.0;
    // The time trial lasts 180 seconds of play; the hurry-up notice drops in with 10 seconds left.
    journey.wait(std::max(0.0, trialStart + pausedFor + 168.6 - journey.now()));
    journey.shot("trial-hurry-up");
    journey.wait(std::max(0.0, trialStart + pausedFor + 182 - journey.now()));
    const json trialResults = look(journey, "trial-results");
    const double trialResultsAt = journey.now();
    journey.shot("trial-results");
    // The board's best words, then the misspelt word with its suggestions.
    journey.tap(journey.text(trialResults, "BEST WORDS"), 1.0);
    const json trialBest = look(journey, "trial-best");
    journey.shot("trial-best");
    journey.tap(journey.text(trialBest, "WORDS"), 1.0);
    journey.shot("trial-words");
    ASSERT_EQ(journey.finish(), 0);

    // What the player saw.
    ASSERT_EQ(pageOf(storyResults), "play-story-game");
    ASSERT_EQ(pageOf(trialResults), "play-timetrial");
    for (const char* shot : {"story-info", "story-countdown", "story-word", "story-banner", "story-results", "trial-info",
                             "trial-paused", "trial-hurry-up", "trial-results"})
        EXPECT_TRUE(std::filesystem::exists(run.folder / "shots" / (std::string(shot) + ".png"))) << shot;

    // What the game announced: one recorded word each time, a countdown that ended, notices.
    const auto scores = run.events("scoreEvent", "submit");
    EXPECT_EQ(scores.size(), storyWords.size() + trialWords.size() + 1) << "the misspelt word is recorded too";
    EXPECT_EQ(run.events("gameEvent", "countdownComplete").size(), 2u);
    EXPECT_FALSE(run.events("notificationEvent", "add").empty());

    std::string labels;
    for (const auto& notice : run.events("notificationEvent", "add"))
        labels += notice["params"]["info"].value("label", "") + "; ";
    EXPECT_NE(labels.find("NEW LONGEST WORD"), std::string::npos) << "the first word is the longest yet: " << labels;
    // The award for a first game comes as that game starts, not with a later word or at its end.
    const auto countdowns = run.events("gameEvent", "countdownComplete");
    const auto notices = run.events("notificationEvent", "add");
    const auto firstGame = std::find_if(notices.begin(), notices.end(),
                                        [](const json& n) { return n["params"]["info"].value("labelSub", "") == "FIRST GAME"; });
    ASSERT_NE(firstGame, notices.end()) << labels;
    ASSERT_FALSE(countdowns.empty());
    EXPECT_EQ((*firstGame)["frame"], countdowns.front()["frame"]);

    // The results judged what was scored: challenge 1 asks for 40 points.
    long long storyScore = 0;
    long long trialScore = 0;
    for (const auto& s : scores)
        (s["frame"].get<long>() > std::lround(trialStart * FPS) ? trialScore : storyScore) += s["params"]["value"].get<long long>();
    const bool passed = storyScore >= 40;
    journey.text(storyResults, passed ? "CHALLENGE PASSED" : "CHALLENGE FAILED");
    journey.text(paused, "PAUSED");
    journey.text(trialResults, trialScore > 0 ? "YOU PLACED 1ST" : "NO NEW BEST SCORE");
    // Five words of the board at the end, each with its points, on the panel's pages between its
    // tabs and its buttons.
    std::vector<json> bestTexts;
    collect(trialBest.value("tree", json::object()), "QuickText", bestTexts);
    const double tabsY = journey.text(trialBest, "BEST WORDS").y;
    const double buttonsY = journey.text(trialBest, "PLAY AGAIN").y;
    const auto pointRows = std::count_if(bestTexts.begin(), bestTexts.end(), [&](const json& t) {
        const std::string text = t.value("text", "");
        const double y = t["y"].get<double>();
        return t["alpha"].get<double>() > 0 && y > tabsY && y < buttonsY && text.size() > 7
            && text.compare(text.size() - 7, 7, " POINTS") == 0;
    });
    EXPECT_EQ(pointRows, 5);

    // What the store kept after the exit.
    const json store = run.store();
    const json firstLaunchStore = store;
    ASSERT_TRUE(store.is_object());
    const json& games = store["users"][0]["records"];
    EXPECT_EQ(games["story"]["scores"][1]["attempts"], 1);
    EXPECT_EQ(games["story"]["games"], "1");
    EXPECT_EQ(games["timetrial"]["games"], "1");
    EXPECT_EQ(games["all"]["games"], "2");
    EXPECT_EQ(games["story"]["scores"][1]["score"], passed ? storyScore : 0);
    if (trialScore > 0) {
        EXPECT_EQ(games["timetrial"]["scores"][1]["score"], trialScore);
    }

    // A later launch finds it all again: the challenge's attempt and best score on its button.
    // Kept for a look at the first launch after the test (GLIMMET_KEEP_RUNS=1).
    for (const char* file : {"trace.jsonl", "script.txt"})
        std::filesystem::copy_file(run.folder / file, run.folder / ("first-launch-" + std::string(file)),
                                   std::filesystem::copy_options::overwrite_existing);
    Journey later(run, width, height);
    const json laterHome = look(later, "later-home");
    ASSERT_EQ(pageOf(laterHome), "home");
    later.tap(later.text(laterHome, "PLAY"), PAGE_WAIT);
    const json laterModes = look(later, "later-modes");
    later.tap(later.text(laterModes, "PLAY"), PAGE_WAIT);
    const json laterChallenges = look(later, "later-challenges");
    ASSERT_EQ(pageOf(laterChallenges), "play-story");
    later.shot("later-challenges");
    later.text(laterChallenges, "1 ATTEMPT");
    ASSERT_EQ(later.finish(), 0);

    // A third launch: the statistics and the awards show what was played.
    Journey records(run, width, height);
    const json recordsHome = look(records, "records-home");
    records.tap(records.text(recordsHome, "STATISTICS"), PAGE_WAIT);
    const json statsAll = look(records, "stats-all");
    records.shot("stats-all");
    ASSERT_EQ(pageOf(statsAll), "statistics");
    records.text(statsAll, "STATISTICS: ALL MODES");
    for (const char* row : {"GAMES PLAYED", "WORDS FOUND", "LETTERS USED", "WORDS PER GAME"})
        EXPECT_TRUE(shows(statsAll, row)) << row;
    std::set<std::size_t> lengths;
    for (const auto& word : storyWords)
        lengths.insert(word.size());
    for (const auto& word : trialWords)
        lengths.insert(word.size());
    for (const auto length : lengths)
        EXPECT_TRUE(shows(statsAll, "WORDS OF " + std::to_string(length) + " LETTERS")) << length;
    EXPECT_FALSE(shows(statsAll, "WORDS OF 2 LETTERS")) << "no two-letter word was played";
    std::vector<json> statTexts;
    collect(statsAll.value("tree", json::object()), "QuickText", statTexts);
    EXPECT_TRUE(std::any_of(statTexts.begin(), statTexts.end(), [](const json& t) {
        return t.value("text", "").rfind("BEST WORD MISSED (", 0) == 0;
    })) << "the best word the player left on the board";

    const auto modeButtons = footerButtons(statsAll);
    ASSERT_EQ(modeButtons.size(), 5u) << "all modes, story, time trial, tournament, practice";
    records.tap(modeButtons[1], PAGE_WAIT);
    const json statsStory = look(records, "stats-story");
    records.text(statsStory, "STATISTICS: CHALLENGES");
    EXPECT_TRUE(shows(statsStory, "GAMES PLAYED"));
    records.tap(modeButtons[3], PAGE_WAIT);
    const json statsTournament = look(records, "stats-tournament");
    records.shot("stats-tournament");
    records.text(statsTournament, "NO TOURNAMENT GAMES PLAYED YET");
    records.key("back", PAGE_WAIT);
    records.text(look(records, "stats-back"), "STATISTICS: CHALLENGES");
    records.key("back", PAGE_WAIT);
    records.key("back", PAGE_WAIT);
    const json homeAgain = look(records, "stats-left");
    ASSERT_EQ(pageOf(homeAgain), "home");

    records.tap(records.text(homeAgain, "AWARDS"), PAGE_WAIT);
    const json awards = look(records, "awards-all");
    records.shot("awards-all");
    ASSERT_EQ(pageOf(awards), "achievements");
    records.text(awards, "AWARDS: ALL MODES");
    EXPECT_TRUE(shows(awards, "FIRST GAME")) << "two games earned the first award";
    EXPECT_TRUE(shows(awards, "SECRET AWARD")) << "the award for 200 games keeps its title";
    records.tap(footerButtons(awards)[2], PAGE_WAIT);
    const json awardsTrial = look(records, "awards-timetrial");
    records.text(awardsTrial, "AWARDS: TIME TRIAL");
    EXPECT_TRUE(shows(awardsTrial, "AGAINST THE CLOCK"));
    ASSERT_EQ(records.finish(), 0);

    // The first launch again, ended by the system without notice at moments after a save point:
    // what was recorded by then is on disk. Once: the size changes nothing of it.
    if (width != 1280)
        return;
    struct KillMoment {
        const char* name;
        double at;
        bool background;
        // Parts of the profile's records ("story", "timetrial/words") as the whole launch left them.
        std::vector<std::string> kept;
    };
    const std::vector<std::string> trialPlayed = {"timetrial/games", "timetrial/words", "timetrial/letters", "timetrial/letter-counts"};
    std::vector<std::string> trialRecorded = trialPlayed;
    // A score's date is the clock's at the results, different in every run.
    for (const char* part : {"timetrial/scores/1/score", "timetrial/word-best", "timetrial/words-most", "all/games", "all/words"})
        trialRecorded.push_back(part);
    trialRecorded.push_back("story");
    const KillMoment moments[] = {
        {"after the challenge's results", storyResultsAt + 0.1, false, {"story"}},
        {"in the background during the time trial", trialWordsAt, true, trialPlayed},
        {"after the time trial's results", trialResultsAt + 0.1, false, trialRecorded},
        {"in the background after the results", trialResultsAt + 0.2, true, trialRecorded},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        const std::string ending = moment.background ? std::to_string(moment.at) + " background\n" + std::to_string(moment.at + 0.05) + " kill\n"
                                                     : std::to_string(moment.at) + " kill\n";
        EXPECT_NE(journey.runWithEnding(ending), 0) << "the run was not killed";
        const json killed = run.store();
        ASSERT_TRUE(killed.is_object());
        ASSERT_EQ(killed["users"].size(), 1u) << "the first profile is lost";
        for (const std::string& part : moment.kept) {
            SCOPED_TRACE(part);
            const json::json_pointer pointer("/users/0/records/" + part);
            EXPECT_EQ(killed.value(pointer, json()), firstLaunchStore.value(pointer, json()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScenario, ::testing::Values(std::pair{1280, 800}, std::pair{800, 480}),
                         [](const auto& run) { return std::to_string(run.param.first) + "x" + std::to_string(run.param.second); });
