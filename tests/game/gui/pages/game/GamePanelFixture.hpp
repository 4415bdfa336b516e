// Test fixture for the game's information and results panels: a small tile, the settings and
// texts they read, one story challenge, a player's store, and recorders of sounds and bus events.
#pragma once

#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::testing {

// Sets up what the information and results panels of a game read and turns their content into
// plain lists that tests can compare. SetUp() fills the settings, texts, icons, one story
// challenge and one player into the services, then starts recording sounds and notifications.
// panelConfig() and the statistics helpers make the input, panel() puts a panel on the stage and
// lets it settle, and tabIds(), buttonsOf() and soundsHeard() read the outcome. The challenge list
// must exist before panelConfig() is called, since it looks up the first challenge there.
class GamePanelFixture : public ToolkitFixture {
protected:
    static constexpr int TILE = 20;
    // Seven tiles of 20, so 140 wide; the tile size set in SetUp() has to stay the same constant
    // for this to hold.
    static constexpr float PANEL_W = 7 * TILE;
    static constexpr float PANEL_H = 135;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // Written after the base set-up, so that this smaller tile is the one in force when a
        // panel is built.
        services().gridInfo["tileSize"] = TILE;
        services().appActive = true;
        const std::map<std::string, std::string> settings = {
            {"default-settings-display", "diagonals,maxWordLength,time"},
            {"default-setting-maxWordLength", "15"},
            {"default-setting-score", "200"},
            {"story-star-percentages", "1,1.5,3"},
            {"story-star-round", "1"},
            {"timetrial-max-scores", "10"},
            {"date-display-timetrial", "DD/MM/YY"}};
        // In place before the challenges are processed further down, since the default score and
        // the star settings belong to their rules.
        for (const auto& [key, value] : settings)
            services().config[key] = value;
        const std::map<std::string, std::string> words = {
            {"game-results-statistics", "Statistics"}, {"game-results-words", "Words"},
            {"game-results-score", "Score"}, {"game-results-word-best", "Best word: XXX"},
            {"game-results-fail", "Challenge failed"}, {"game-results-pass-first", "Challenge passed"},
            {"game-results-pass-improved", "New best score"}, {"game-results-pass-fail", "Passed again"},
            {"game-level-requirements", "Goals"}, {"game-level-goal-points", "Score {value} {units-points}"}, {"game-level-settings", "Rules"},
            {"game-button-play-again", "Play again"}, {"game-button-try-again", "Try again"},
            {"game-button-level-select", "Challenges"}, {"game-button-back", "Back"}, {"game-button-play", "Play"},
            {"game-button-resume", "Resume"}, {"game-button-quit", "Quit"}, {"game-record-score", "New best score"},
            {"units-points-single", "point"}, {"units-points-multiple", "points"},
            {"share-story-first-caption", "Passed"}, {"share-story-first-title", "I passed {challenge_name}"},
            {"share-story-first-description", "I scored {score} on {CHALLENGE_NAME}"},
            {"share-timetrial-caption", "Time trial"}, {"share-timetrial-title", "I placed {rank}"},
            {"share-timetrial-description", "I scored {score}"},
            {"timetrial-scores", "Best scores"}, {"timetrial-highscores", "You placed XXX"},
            {"timetrial-fail", "No new best score"}, {"timetrial-fail-subtitle", "Keep trying"},
            {"timetrial-title-no-scores", "No scores yet"}, {"timetrial-body-no-scores", "Play a game."}};
        for (const auto& [id, text] : words)
            services().dictionary->addWord(id, text);
        services().icons = {{"back", 58}, {"play", 57}, {"resume", 60}, {"quit", 61}, {"retry", 59}, {"story", 54},
                         {"question", 75}, {"twitter", 78}, {"pass", 83}, {"fail", 84}};
        services().sections.gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        // The one challenge has two goals: 100 points, and two words with a length of 4.
        // twoWordGame() has the words for the second, so its score can be varied to test the
        // first.
        services().sections.levels.load_string(
            "<item><title>Warm Up</title><goals><item type='points' value='100'/>"
            "<item type='words' value='2' length='4'/></goals></item>");
        services().levels = std::make_shared<LevelList>();
        // Turns the section loaded above into the list; getLevelInfo(1) then gives this challenge,
        // as levels count from 1.
        services().levels->processLevels();
        // The player's records live in memory and start empty, so no earlier best score affects a
        // result.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("Ann Lee");

        // Started last, so that sounds and notices from the set-up itself are not counted.
        output = recordSounds({"SFX-Win", "SFX-Lose"});
        notices = record("notificationEvent");
    }

    // The settings a game page gives its panels, with these overrides.
    static nlohmann::json panelConfig(const nlohmann::json& overrides = nlohmann::json::object())
    {
        // By default a story panel for the first challenge, with a game that scored nothing.
        nlohmann::json config = {{"width", PANEL_W}, {"height", PANEL_H}, {"colour", 1}, {"gameType", "story"},
                                 {"levelConfig", services().levels->getLevelInfo(1)}, {"stats", gameStats(0)}};
        // An override replaces the whole value under its key and is not merged into it: passing
        // stats with just a score drops the word counts, so start from gameStats() or
        // twoWordGame() instead.
        for (const auto& [key, value] : overrides.items())
            config[key] = value;
        return config;
    }

    // The statistics of a game with that score and no words.
    static nlohmann::json gameStats(long long score)
    {
        // The counters are written out as zeros and the word list as an empty array, so the panels
        // find the keys they read even for a game without words.
        return {{"words", 0}, {"letters", 0}, {"words-wrong", 0}, {"flushes", 0}, {"score", score},
                {"wordlist", nlohmann::json::array()}};
    }

    // A game with two four-letter words that scores that much.
    static nlohmann::json twoWordGame(long long score)
    {
        // Starts from the empty game, so the counters not set below, such as wrong words and
        // flushes, stay at zero.
        nlohmann::json stats = gameStats(score);
        stats["words"] = 2;
        // The counts have to agree with each other: two words of four letters make 8 letters and 2
        // under "word-ln-4".
        stats["letters"] = 8;
        stats["word-ln-4"] = 2;
        // Used as both the longest and the best word. Its 40 and the 12 of the other word add up
        // to 52, which is independent of the score passed in.
        const nlohmann::json best = {{"word", "zany"}, {"value", 40}, {"colours", {1, 2, 3, 4}}, {"multipliers", {1, 1, 1, 1}}};
        stats["word-long"] = best;
        stats["word-best"] = best;
        // The first element is an object and not a key with a value, so the library reads the
        // outer braces as an array of two words.
        stats["wordlist"] = {best, {{"word", "cart"}, {"value", 12}, {"colours", {0, 0, 0, 0}}, {"multipliers", {1, 1, 1, 1}}}};
        return stats;
    }

    template <class T>
    std::shared_ptr<T> panel(const nlohmann::json& overrides = nlohmann::json::object())
    {
        // Placed away from the origin, so that a panel mixing up its own and the stage's
        // coordinates would show.
        auto made = add<T>(10, 20, panelConfig(overrides));
        // Two steps of a second rather than one of two: whatever the first step schedules has a
        // further step to run in before the test looks at the panel.
        advance(1);
        advance(1);
        return made;
    }

    static std::vector<std::string> tabIds(const Panel& panel)
    {
        std::vector<std::string> ids;
        // Reads the records behind the tabs, in their order, so the result does not depend on how
        // the tabs are drawn.
        for (const auto& tab : panel.tabs().records())
            ids.push_back(tab["id"].get<std::string>());
        return ids;
    }

    // Each button as its label, then its action or the page it opens.
    static std::vector<std::string> buttonsOf(const Panel& panel)
    {
        std::vector<std::string> found;
        for (const auto& record : panel.buttonList()) {
            // A button either opens a page, named under "actions", or carries a plain "action".
            // One labelled Back that opens the page home becomes "Back:page home"; one labelled
            // Play with the action play becomes "Play:play".
            const bool changesPage = record.contains("actions");
            found.push_back(record["label"].get<std::string>() + ":" +
                            (changesPage ? "page " + record["actions"]["page"].get<std::string>() : record["action"].get<std::string>()));
        }
        return found;
    }

    std::vector<std::string> soundsHeard() const
    {
        std::vector<std::string> names;
        // Keeps the order of playing and any repeats, so a sound played twice is seen twice.
        for (const auto& sound : output->played)
            names.push_back(sound.id);
        return names;
    }

    // Shared with the recorder, which goes on adding to it during the test.
    std::shared_ptr<SoundLog> output;
    // Filled as events arrive, so a test can check it again after each step.
    std::shared_ptr<std::vector<nlohmann::json>> notices;
};

} // namespace glimmet::testing
