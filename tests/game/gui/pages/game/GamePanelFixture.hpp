// Test fixture for the game's information and results panels: a small tile, the settings and
// texts they read, one story challenge, a player's store, and recorders of sounds and bus events.
#pragma once

#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::testing {

// Records the names of the effects that would be heard.
class HeardSounds : public SoundHandler::Output {
public:
    int play(const std::shared_ptr<Mix_Chunk>& chunk, float volume, float, int) override
    {
        heard.push_back({names.at(chunk.get()), volume});
        return 0;
    }
    void stop(int) override {}

    std::map<const Mix_Chunk*, std::string> names;
    std::vector<std::pair<std::string, float>> heard;
};

class GamePanelFixture : public ToolkitFixture {
protected:
    static constexpr int TILE = 20;
    static constexpr float PANEL_W = 7 * TILE;
    static constexpr float PANEL_H = 135;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        Helper::gridInfo["tileSize"] = TILE;
        m_savedConfig = Assets::config;
        m_savedIcons = Assets::icons;
        m_savedLevels = Helper::levels;
        m_savedActive = Helper::appActive;
        Helper::appActive = true;
        const std::map<std::string, std::string> settings = {
            {"default-settings-display", "diagonals,maxWordLength,time"},
            {"default-setting-maxWordLength", "15"},
            {"default-setting-score", "200"},
            {"story-star-percentages", "1,1.5,3"},
            {"story-star-round", "1"},
            {"timetrial-max-scores", "10"},
            {"date-display-timetrial", "DD/MM/YY"}};
        for (const auto& [key, value] : settings)
            Assets::config[key] = value;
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
            Assets::dictionary->addWord(id, text);
        Assets::icons = {{"back", 58}, {"play", 57}, {"resume", 60}, {"quit", 61}, {"retry", 59}, {"story", 54},
                         {"question", 75}, {"twitter", 78}, {"pass", 83}, {"fail", 84}};
        Assets::gameModes.load_string("<item id='story'/><item id='timetrial'/><item id='tournament'/>");
        Assets::levels.load_string(
            "<item><title>Warm Up</title><goals><item type='points' value='100'/>"
            "<item type='words' value='2' length='4'/></goals></item>");
        Helper::levels = std::make_shared<LevelList>();
        Helper::levels->processLevels();
        Assets::cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        Assets::cookie->createNewUser("Ann Lee");

        output = std::make_shared<HeardSounds>();
        for (const char* name : {"Win", "Lose"}) {
            m_chunks.push_back(std::make_shared<Mix_Chunk>());
            output->names[m_chunks.back().get()] = name;
        }
        Assets::sounds = std::make_shared<SoundHandler>(
            std::vector<std::string>{"SFX-Win", "SFX-Lose"},
            [this](const std::string& name) { return m_chunks[name.find("Win") != std::string::npos ? 0 : 1]; }, output);
        notices = record("notificationEvent");
    }

    void TearDown() override
    {
        ToolkitFixture::TearDown();
        Assets::sounds.reset();
        Assets::cookie.reset();
        Assets::levels.reset();
        Assets::gameModes.reset();
        Helper::levels = m_savedLevels;
        Helper::appActive = m_savedActive;
        Assets::config = m_savedConfig;
        Assets::icons = m_savedIcons;
    }

    // The settings a game page gives its panels, with these overrides.
    static nlohmann::json panelConfig(const nlohmann::json& overrides = nlohmann::json::object())
    {
        nlohmann::json config = {{"width", PANEL_W}, {"height", PANEL_H}, {"colour", 1}, {"gameType", "story"},
                                 {"levelConfig", Helper::levels->getLevelInfo(1)}, {"stats", gameStats(0)}};
        for (const auto& [key, value] : overrides.items())
            config[key] = value;
        return config;
    }

    // The statistics of a game with that score and no words.
    static nlohmann::json gameStats(long long score)
    {
        return {{"words", 0}, {"letters", 0}, {"words-wrong", 0}, {"flushes", 0}, {"score", score},
                {"wordlist", nlohmann::json::array()}};
    }

    // A game with two four-letter words that scores that much.
    static nlohmann::json twoWordGame(long long score)
    {
        nlohmann::json stats = gameStats(score);
        stats["words"] = 2;
        stats["letters"] = 8;
        stats["word-ln-4"] = 2;
        const nlohmann::json best = {{"word", "zany"}, {"value", 40}, {"colours", {1, 2, 3, 4}}, {"multipliers", {1, 1, 1, 1}}};
        stats["word-long"] = best;
        stats["word-best"] = best;
        stats["wordlist"] = {best, {{"word", "cart"}, {"value", 12}, {"colours", {0, 0, 0, 0}}, {"multipliers", {1, 1, 1, 1}}}};
        return stats;
    }

    template <class T>
    std::shared_ptr<T> panel(const nlohmann::json& overrides = nlohmann::json::object())
    {
        auto made = add<T>(10, 20, panelConfig(overrides));
        advance(1);
        advance(1);
        return made;
    }

    static std::vector<std::string> tabIds(const Overlay& panel)
    {
        std::vector<std::string> ids;
        for (const auto& tab : panel.tabList)
            ids.push_back(tab["id"].get<std::string>());
        return ids;
    }

    // Each button as its label, then its action or the page it opens.
    static std::vector<std::string> buttonsOf(const Overlay& panel)
    {
        std::vector<std::string> found;
        for (const auto& record : panel.buttonList) {
            const bool changesPage = record.contains("actions");
            found.push_back(record["label"].get<std::string>() + ":" +
                            (changesPage ? "page " + record["actions"]["page"].get<std::string>() : record["action"].get<std::string>()));
        }
        return found;
    }

    std::vector<std::string> soundsHeard() const
    {
        std::vector<std::string> names;
        for (const auto& [name, volume] : output->heard)
            names.push_back(name);
        return names;
    }

    std::shared_ptr<HeardSounds> output;
    std::shared_ptr<std::vector<nlohmann::json>> notices;

private:
    std::map<std::string, std::string> m_savedConfig;
    std::map<std::string, int> m_savedIcons;
    std::shared_ptr<LevelList> m_savedLevels;
    bool m_savedActive = true;
    std::vector<std::shared_ptr<Mix_Chunk>> m_chunks;
};

} // namespace glimmet::testing
