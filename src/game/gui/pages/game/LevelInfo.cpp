// LevelInfo: the buttons by paused state and the rules tab of the game's information panel.
#include "game/gui/pages/game/LevelInfo.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"

#include <cmath>
#include <optional>

namespace glimmet {

namespace {

constexpr int SETTINGS_PER_PAGE = 3;
constexpr double LIST_ACTIVATE_DELAY = 0.4;

// Rules and settings are numbers, or texts that read as one.
std::optional<double> numberOf(const nlohmann::json& value)
{
    const nlohmann::json read = value.is_string() ? LevelList::readValue(value.get<std::string>()) : value;
    if (read.is_number())
        return read.get<double>();
    return std::nullopt;
}

} // namespace

LevelInfo::LevelInfo(float x, float y, const nlohmann::json& given)
    : Overlay(x, y, given)
{
    defineDefaults({{"paused", false}, {"levelConfig", nlohmann::json::object()}, {"stats", nlohmann::json::object()},
                    {"gameType", "none"}});
}

void LevelInfo::init()
{
    Overlay::init();
    statsSync();
}

bool LevelInfo::paused() const
{
    return Record::isTrue(config, "paused");
}

const nlohmann::json& LevelInfo::levelConfig() const
{
    return config["levelConfig"];
}

std::vector<std::string> LevelInfo::settingIds(const nlohmann::json& levelConfig)
{
    std::vector<std::string> ids;
    const auto list = Helper::getConfig("default-settings-display");
    if (!list.is_string())
        return ids;
    const auto defaultMax = numberOf(Helper::getConfig("default-setting-maxWordLength"));
    for (const auto& entry : Helper::split(list.get<std::string>(), ',')) {
        const std::string id = Helper::trim(entry);
        if (id.empty())
            continue;
        if (id == "maxWordLength" && levelConfig.is_object() && levelConfig.contains(id)) {
            const auto max = numberOf(levelConfig[id]);
            if (max && defaultMax && *max == *defaultMax)
                continue;
        }
        ids.push_back(id);
    }
    return ids;
}

void LevelInfo::addInfoButtons(const std::string& backPage, const nlohmann::json& backParams)
{
    const nlohmann::json colour = config["colour"];
    if (paused()) {
        buttonList.push_back(PanelButtons::action("game-button-resume", "resume", "resume", colour));
        buttonList.push_back(PanelButtons::action("game-button-quit", "quit", "quit", colour, true));
    } else {
        buttonList.push_back(PanelButtons::page("game-button-back", "back", backPage, backParams, colour));
        buttonList.push_back(PanelButtons::action("game-button-play", "play", "play", colour, true));
    }
}

void LevelInfo::addSettings(double delay)
{
    const auto& rules = levelConfig();
    const auto ids = settingIds(rules);
    const int colour = Record::integer(config, "colour");
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::string& id = ids[k];
        const int number = static_cast<int>(k);
        const nlohmann::json value = rules.is_object() && rules.contains(id) ? rules[id] : nlohmann::json("");
        addStat(number, (number % SETTINGS_PER_PAGE + colour + 1) % 5, "icon-" + id, "", "", delay,
                {{"label", value}, {"type", "setting-" + id}, {"layout", "right"}});
        if (dragList)
            dragList->addItem(stats.back());
        if ((k + 1) % SETTINGS_PER_PAGE == 0 && k + 1 < ids.size())
            pageBreak();
    }
    const int pages = static_cast<int>((ids.size() + SETTINGS_PER_PAGE - 1) / SETTINGS_PER_PAGE);
    if (dragList)
        dragList->activate(delay + LIST_ACTIVATE_DELAY, pages);
}

void LevelInfo::tabContentShow(const std::string& id, double delay)
{
    if (id == "settings")
        addSettings(delay);
    Overlay::tabContentShow(id, delay);
}

void LevelInfo::tabCleanup()
{
    if (tabCurrent == "settings")
        removeStats();
    Overlay::tabCleanup();
}

} // namespace glimmet
