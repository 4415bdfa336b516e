// LevelInfoStory: the goals and rules tabs of a story challenge, with the goals' state while paused.
#include "game/gui/pages/game/story/LevelInfoStory.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"

#include <cmath>

namespace glimmet {

namespace {

constexpr int GOALS_PER_PAGE = 3;
constexpr double LIST_ACTIVATE_DELAY = 0.4;

} // namespace

LevelInfoStory::LevelInfoStory(float x, float y, const nlohmann::json& given)
    : LevelInfo(x, y, given)
{
    defineDefaults({{"level", 1}, {"levelListAutoScroll", 0}});
    config["height"] = panelHeight() + std::round(0.25f * static_cast<float>(Helper::tileSize()));
    tabList.push_back({{"id", "goals"}, {"title", Helper::word("game-level-requirements", true)}});
    tabList.push_back({{"id", "settings"}, {"title", Helper::word("game-level-settings", true)}});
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
        if (withState)
            value = Helper::levels && Helper::levels->goalCheck(goal) ? "icon-pass" : "icon-fail";
        boxes.push_back({{"value", value}, {"label", goal}, {"type", "goal"}, {"layout", "right"}});
    }
    return boxes;
}

void LevelInfoStory::tabContentShow(const std::string& id, double delay)
{
    if (id == "goals") {
        // The checker is shared by every panel; it is given this game's statistics right before it judges them.
        if (paused() && Helper::levels)
            Helper::levels->setGoalStats(config["stats"]);
        const auto boxes = goalBoxes(levelConfig(), paused());
        const int colour = Record::integer(config, "colour");
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int number = static_cast<int>(i);
            addStat(number, (number % GOALS_PER_PAGE + colour + 1) % 5, Record::text(boxes[i], "value"), "", "", delay, boxes[i]);
            if (dragList)
                dragList->addItem(stats.back());
            if ((i + 1) % GOALS_PER_PAGE == 0 && i + 1 < boxes.size())
                pageBreak();
        }
        if (dragList)
            dragList->activate(delay + LIST_ACTIVATE_DELAY, static_cast<int>((boxes.size() + GOALS_PER_PAGE - 1) / GOALS_PER_PAGE));
    }
    LevelInfo::tabContentShow(id, delay);
}

void LevelInfoStory::tabCleanup()
{
    if (tabCurrent == "goals")
        removeStats();
    LevelInfo::tabCleanup();
}

} // namespace glimmet
