// LevelInfoStory: the goals and rules tabs of a story challenge, with the goals' state while paused.
#include "game/gui/pages/game/story/LevelInfoStory.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/LevelList.hpp"

#include <cmath>

namespace glimmet {

// Gives a story level's information panel two tabs, its goals and its rules. Opening the goals tab
// turns each goal into a statistic box and pages them in threes, and leaving it clears them; both
// then pass on to the base panel. Goals are marked as met or not only while the game is paused, as
// the panel otherwise just lists them.
LevelInfoStory::LevelInfoStory(float x, float y, const nlohmann::json& given)
    : LevelInfo(x, y, given)
{
    defineDefaults({{"level", 1}, {"levelListAutoScroll", 0}});
    config["height"] = panelHeight() + std::round(0.25f * static_cast<float>(Helper::tileSize()));
    tabs().add({{"id", "goals"}, {"title", Helper::word("game-level-requirements", true)}});
    tabs().add({{"id", "settings"}, {"title", Helper::word("game-level-settings", true)}});
    addInfoButtons("play-story", {{"autoScroll", Record::integer(config, "levelListAutoScroll")}});
}

int LevelInfoStory::level() const
{
    return Record::integer(config, "level", 1);
}

nlohmann::json LevelInfoStory::goalBoxes(const nlohmann::json& levelConfig, bool withState)
{
    nlohmann::json boxes = nlohmann::json::array();
    if (!Record::has(levelConfig, "goals") || !levelConfig["goals"].is_array())
        return boxes;
    for (const auto& goal : levelConfig["goals"]) {
        std::string value;
        // The checker judges by the statistics it was last given, so a caller asking for the state
        // must call setGoalStats first. Without the state the value stays empty.
        if (withState)
            value = services().levels->goalCheck(goal) ? "icon-pass" : "icon-fail";
        boxes.push_back({{"value", value}, {"label", goal}, {"type", "goal"}, {"layout", "right"}});
    }
    return boxes;
}

void LevelInfoStory::tabContentShow(const std::string& id, double delay)
{
    if (id == "goals") {
        // The checker is shared by every panel; it is given this game's statistics right before it judges them.
        if (paused())
            services().levels->setGoalStats(config["stats"]);
        m_stats.addPages(goalBoxes(levelConfig(), paused()), GOALS_PER_PAGE, delay);
    }
    LevelInfo::tabContentShow(id, delay);
}

void LevelInfoStory::tabCleanup()
{
    // Runs before the base cleanup, and only for the tab that filled these boxes.
    if (currentTab() == "goals")
        m_stats.clear();
    LevelInfo::tabCleanup();
}

} // namespace glimmet
