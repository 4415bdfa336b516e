// Scenario: two players on two devices enter the same tournament of one local service, each
// playing words read from its own screen, and each scores page ranks both entries.
#include "game/scenario/LocalService.hpp"
#include "game/scenario/Play.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace glimmet::testing;

namespace {

// A tournament game lasts 120 seconds from the end of its countdown; then the entry is saved.
constexpr double GAME_SECONDS = 120;
// The mode select page's dots, left to right: story, time trial, tournament.
constexpr int TOURNAMENT_MODE = 2;

struct Entry {
    long long score = 0;
    std::vector<std::string> words;
    json results;
    json scores;
};

// Total of the values the game announced for its words.
long long announcedScore(const HeadlessRun& run)
{
    long long total = 0;
    for (const auto& s : run.events("scoreEvent", "submit"))
        total += s["params"].value("value", 0LL);
    return total;
}

// From a first launch: a profile, the tournament panel, the tournament played to its results,
// and the scores page the results panel leads to.
Entry playTournament(HeadlessRun& run, LocalService& service, const std::string& name, int width, int height, int words)
{
    Entry entry;
    // A player who has seen the tutorial goes from the first profile straight to the home page.
    std::ofstream(run.folder / "save" / "glimmet.json") << R"({"users":[],"userID":"0","tutorial":"1"})";
    Journey journey(run, width, height);
    journey.beforeEachRun([&] { return service.startFresh(); });
    WordFinder finder(std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/en_US/");

    const json welcome = look(journey, name + "-welcome");
    const auto keys = Journey::keys(welcome);
    const Spot save = journey.text(welcome, "SAVE");
    journey.tap(journey.text(welcome, "LET'S GO"), 1.0);
    journey.type(keys, name);
    journey.wait(1.0);
    journey.tap(save, PAGE_WAIT);
    journey.tap(journey.text(look(journey, name + "-home"), "PLAY"), PAGE_WAIT);

    const auto dots = Journey::dots(look(journey, name + "-modes"));
    EXPECT_GT(dots.size(), static_cast<std::size_t>(TOURNAMENT_MODE));
    if (dots.size() <= TOURNAMENT_MODE)
        return entry;
    journey.tap(dots[TOURNAMENT_MODE], 2.5);
    const json panel = look(journey, name + "-panel");
    journey.tap(journey.text(panel, "INFO"), 1.5);
    journey.shot(name + "-panel-clock");
    // The clock runs: a second later it shows another time.
    journey.wait(1.0);
    journey.shot(name + "-panel-clock-later");
    journey.tap(journey.text(panel, "ENTER"), PAGE_WAIT + 1.0);

    const json info = look(journey, name + "-info");
    EXPECT_EQ(pageOf(info), "play-tournament");
    journey.shot(name + "-info");
    journey.tap(journey.text(info, "PLAY"), 1.5 + COUNTDOWN_WAIT);
    const double start = journey.now();
    entry.words = playWords(journey, finder, name, words, false);
    EXPECT_FALSE(entry.words.empty()) << name << " found no word on the tournament's grid";

    journey.wait(std::max(0.0, start + GAME_SECONDS + 3.5 - journey.now()));
    entry.results = look(journey, name + "-results");
    journey.shot(name + "-results");
    journey.tap(journey.text(entry.results, "RESULTS"), 5.0);
    entry.scores = look(journey, name + "-scores");
    journey.shot(name + "-scores");
    EXPECT_EQ(journey.finish(), 0) << std::ifstream(run.folder / "output.txt").rdbuf();
    EXPECT_TRUE(service.keep()) << "the service stops cleanly";
    entry.score = announcedScore(run);
    return entry;
}

std::string ordinal(int rank)
{
    static const char* suffixes[] = {"TH", "ST", "ND", "RD"};
    return std::to_string(rank) + suffixes[rank % 100 / 10 == 1 || rank % 10 > 3 ? 0 : rank % 10];
}

// The rows of the results panel read "1ST: YOU" or "2ND: BOB"; equal scores share a rank with "=".
void expectRanks(const json& scores, const Journey& journey, const Entry& mine, const std::string& other, const Entry& theirs)
{
    const int myRank = mine.score >= theirs.score ? 1 : 2;
    const int theirRank = theirs.score >= mine.score ? 1 : 2;
    const std::string tie = mine.score == theirs.score ? "=" : "";
    journey.text(scores, ordinal(myRank) + tie + ": YOU");
    journey.text(scores, ordinal(theirRank) + tie + ": " + other);
    // The star marks a tournament still running.
    journey.text(scores, "YOU PLACED " + ordinal(myRank) + tie + " OF 2 ENTRIES*");
}

bool nearMidnight()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto secondsToday = std::chrono::duration_cast<std::chrono::seconds>(now).count() % 86400;
    return 86400 - secondsToday < 30 * 60;
}

} // namespace

TEST(TournamentScenario, TwoPlayersEnterOneTournamentAndBothScoresPagesRankBoth)
{
    // A daily tournament closes at midnight in universal time; a game needs more than its length.
    if (nearMidnight())
        GTEST_SKIP() << "today's tournament closes within half an hour: no time for two players' games";
    HeadlessRun first("tournament-ann");
    HeadlessRun second("tournament-bob");
    LocalService service(first.folder / "service");

    // Ann on a tablet, then Bob on a small phone, on the same grid; Bob plays fewer words, so the
    // two entries rank apart.
    const Entry ann = playTournament(first, service, "ann", 1280, 800, 4);
    const Entry bob = playTournament(second, service, "bob", 800, 480, 2);
    ASSERT_FALSE(ann.words.empty());
    ASSERT_FALSE(bob.words.empty());

    // Ann saved first and alone; Bob's title names his place among both entries, and his scores
    // page ranks both.
    const Journey annScreen(first, 1280, 800);
    const Journey bobScreen(second, 800, 480);
    annScreen.text(ann.results, "YOU PLACED 1ST");
    bobScreen.text(bob.results, "YOU PLACED " + ordinal(bob.score >= ann.score ? 1 : 2) + (bob.score == ann.score ? "=" : ""));
    expectRanks(bob.scores, bobScreen, bob, "ANN", ann);

    // Ann comes back later and finds Bob's entry beside hers.
    Journey later(first, 1280, 800);
    later.beforeEachRun([&] { return service.startFresh(); });
    later.tap(later.text(look(later, "ann-later-home"), "PLAY"), PAGE_WAIT);
    const auto dots = Journey::dots(look(later, "ann-later-modes"));
    ASSERT_GT(dots.size(), static_cast<std::size_t>(TOURNAMENT_MODE));
    later.tap(dots[TOURNAMENT_MODE], 2.5);
    const json panel = look(later, "ann-later-panel");
    later.shot("ann-later-panel");
    later.tap(later.text(panel, "RESULTS"), 5.0);
    const json scores = look(later, "ann-later-scores");
    later.shot("ann-later-scores");
    expectRanks(scores, later, ann, "BOB", bob);
    EXPECT_EQ(later.finish(), 0);
}
