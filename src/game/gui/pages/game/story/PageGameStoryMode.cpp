// PageGameStoryMode: the challenge's rules and panels, its "find" words, and the attempts kept per level.
#include "game/gui/pages/game/story/PageGameStoryMode.hpp"

#include "engine/log/Log.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/game/story/LevelInfoStory.hpp"
#include "game/gui/pages/game/story/LevelResultsStory.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// Runs one numbered challenge of the story game. The level number picks the record that holds the
// rules and goals, the slot of the stored scores where attempts are counted, and the id of the
// friends tab. init() collects the words to find before PageGame sets itself up, and gameStart()
// counts the attempt before the game begins. The panel methods build no panel themselves: they
// return a factory together with the settings to call it with.
constexpr const char* USERNAME = "{username}";

nlohmann::json levelInfo(int level)
{
    return services().levels->getLevelInfo(level);
}

} // namespace

PageGameStoryMode::PageGameStoryMode(float x, float y, const nlohmann::json& given)
    : PageGame(x, y, withKeys(given, {{"gameType", "story"}}))
{
    defineDefaults({{"level", 1}, {"levelListAutoScroll", 0}});
}

int PageGameStoryMode::level() const
{
    // Entry 0 of the story scores is a placeholder, so no game may count as level 0.
    return std::max(1, Record::integer(config, "level", 1));
}

void PageGameStoryMode::init()
{
    // The words to find are accepted even when the dictionary does not know them.
    nlohmann::json extraWords = config["extraWords"].is_array() ? config["extraWords"] : nlohmann::json::array();
    // A record without goals gives null here, so the loop is skipped and the words from the
    // settings are kept as they are.
    const auto goals = levelInfo(level())["goals"];
    if (goals.is_array())
        for (const auto& goal : goals) {
            if (Record::text(goal, "type") != "find")
                continue;
            const std::string text = Record::text(goal, "string");
            // A goal can ask for the player's own name through the placeholder. Goals "Cat" and
            // "{username}" add "cat" and the stored user name.
            const std::string word = text == USERNAME ? services().cookie->getUserName(false, true)
                                                      : Helper::toLower(text);
            if (!word.empty())
                extraWords.push_back(word);
        }
    config["extraWords"] = extraWords;
    PageGame::init();
}

void PageGameStoryMode::setLevelConfig()
{
    m_levelConfig = levelInfo(level());
    if (m_levelConfig.empty()) {
        Helper::log("story: no challenge " + std::to_string(level()) + ", playing the default rules");
        PageGame::setLevelConfig();
    }
}

// Counts the attempt and saves it before the base class starts the game, so a game that is
// abandoned still counts.
void PageGameStoryMode::gameStart()
{
    auto scores = services().cookie->getUserGameData("story", "scores");
    if (scores.is_null())
        scores = nlohmann::json::array();
    if (scores.is_array()) {
        // The list is indexed by level number. Starting level 3 with nothing stored pads it to
        // four entries, null at 0 to 2, and the new record goes in at 3.
        const auto n = static_cast<std::size_t>(level());
        while (scores.size() <= n)
            scores.push_back(nullptr);
        // Taken only after the padding, because push_back may reallocate the list and leave an
        // earlier reference dangling.
        auto& entry = scores[n];
        if (!entry.is_object()) {
            entry = {{"score", 0}, {"attempts", 1}};
        } else {
            const auto& stored = entry["attempts"];
            // The count may be stored as a number or in a form that counterValue reads. A stored
            // 2.0 becomes 3, and a count that cannot be read starts again at 1. The entry's score
            // is left alone.
            const auto attempts = stored.is_number() ? std::optional<long long>(std::llround(stored.get<double>()))
                                                     : CookieManager::counterValue(stored);
            entry["attempts"] = attempts ? *attempts + 1 : 1;
        }
        services().cookie->saveUserGameData("story", "scores", scores);
    } else {
        // Not a list: rewriting it would lose whatever the player has stored there.
        engine::Log::warning("story: stored scores are not a list, attempts not counted");
    }
    PageGame::gameStart();
}

std::string PageGameStoryMode::levelTitle() const
{
    return services().levels->getLevelName(level(), true, true);
}

std::optional<PageGame::PanelData> PageGameStoryMode::getInfoPanelData(bool paused)
{
    const float t = static_cast<float>(Helper::tileSize());
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) { return std::make_shared<LevelInfoStory>(x, y, settings); };
    // A paused game shows no level name. The width is rounded to whole units: with 2 dead columns
    // and tiles of 64 it is (2 + 3) * 64 = 320.
    data.params = {{"title", Helper::word(paused ? "game-level-paused" : "game-level-title", true)},
                   {"titleTwo", paused ? std::string() : levelTitle()},
                   {"width", std::round(static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 3) * t)},
                   {"level", level()},
                   {"levelListAutoScroll", config["levelListAutoScroll"]},
                   {"friendsTabID", setFacebookTabID("story-" + std::to_string(level()))}};
    return data;
}

std::optional<PageGame::PanelData> PageGameStoryMode::getResultsPanelData()
{
    PanelData data;
    data.make = [](float x, float y, const nlohmann::json& settings) { return std::make_shared<LevelResultsStory>(x, y, settings); };
    // The level goes along so that the results are judged against the goals of the level just
    // played, and the tab id is built as for the information panel.
    data.params = {{"level", level()},
                   {"titleTwo", levelTitle()},
                   {"levelListAutoScroll", config["levelListAutoScroll"]},
                   {"friendsTabID", setFacebookTabID("story-" + std::to_string(level()))}};
    return data;
}

bool PageGameStoryMode::backButtonHandle()
{
    redirect("play-story", {{"autoScroll", config["levelListAutoScroll"]}});
    return true;
}

} // namespace glimmet
