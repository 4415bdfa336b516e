// LevelInfo: the buttons by paused state and the rules tab of the game's information panel.
#include "game/gui/pages/game/LevelInfo.hpp"

#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/data/LevelList.hpp"
#include "game/gui/pages/game/PanelButtons.hpp"

#include <optional>

namespace glimmet {

namespace {

constexpr int SETTINGS_PER_PAGE = 3;

// Rules and settings are numbers, or texts that read as one.
std::optional<double> numberOf(const nlohmann::json& value)
{
    // Only text goes through readValue; a value of another type is taken as it stands, so a rule
    // given as 8 and one given as "8" can be compared.
    const nlohmann::json read = value.is_string() ? LevelList::readValue(value.get<std::string>()) : value;
    if (read.is_number())
        return read.get<double>();
    // Nothing comes back for a value that does not read as a number, which settingIds takes as
    // "cannot compare" and so keeps the rule in its list.
    return std::nullopt;
}

} // namespace

LevelInfo::LevelInfo(float x, float y, const nlohmann::json& given)
    : Panel(x, y, given)
{
    // levelConfig() indexes the settings without looking whether the key is there, so its default
    // has to be filled in before anything asks for the rules.
    defineDefaults({{"paused", false}, {"levelConfig", nlohmann::json::object()}, {"stats", nlohmann::json::object()},
                    {"gameType", "none"}});
}

void LevelInfo::init()
{
    // After the panel classes' own tabs, which their constructors have made.
    m_friends.addTab();
    Panel::init();
}

void LevelInfo::apiLoadComplete(CustomEvent& event)
{
    m_friends.apiLoadComplete(event);
}

bool LevelInfo::paused() const
{
    return Record::isTrue(config, "paused");
}

// A reference into the settings, not a copy: it holds only as long as that entry is not replaced.
const nlohmann::json& LevelInfo::levelConfig() const
{
    return config["levelConfig"];
}

// Starts from the configured display order and drops maxWordLength when the level's value and the
// default both read as numbers and are equal. With a default of 8, a level's "8" is left out and a
// level's 6 stays.
std::vector<std::string> LevelInfo::settingIds(const nlohmann::json& levelConfig)
{
    std::vector<std::string> ids;
    const auto defaultMax = numberOf(Helper::getConfig("default-setting-maxWordLength"));
    for (const auto& id : configIds("default-settings-display")) {
        if (id == "maxWordLength" && levelConfig.is_object() && levelConfig.contains(id)) {
            const auto max = numberOf(levelConfig[id]);
            if (max && defaultMax && *max == *defaultMax)
                continue;
        }
        ids.push_back(id);
    }
    return ids;
}

// The back page and its parameters matter only before a game; when paused both are ignored.
void LevelInfo::addInfoButtons(const std::string& backPage, const nlohmann::json& backParams)
{
    const nlohmann::json colour = config["colour"];
    if (paused()) {
        addButtonRecord(PanelButtons::action("game-button-resume", "resume", "resume", colour));
        addButtonRecord(PanelButtons::action("game-button-quit", "quit", "quit", colour, true));
    } else {
        addButtonRecord(PanelButtons::page("game-button-back", "back", backPage, backParams, colour));
        addButtonRecord(PanelButtons::action("game-button-play", "play", "play", colour, true));
    }
}

void LevelInfo::addSettings(double delay)
{
    const auto& rules = levelConfig();
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& id : settingIds(rules)) {
        // An id the level has no rule for still gets its box, with a fallback label, so the boxes
        // match settingIds one for one.
        const nlohmann::json value = rules.is_object() && rules.contains(id) ? rules[id] : nlohmann::json("");
        boxes.push_back({{"value", "icon-" + id}, {"label", value}, {"type", "setting-" + id}, {"layout", "right"}});
    }
    m_stats.addPages(boxes, SETTINGS_PER_PAGE, delay);
}

// The tab's own content is built before the base class has its turn; ids other than these two are
// left to Panel alone.
void LevelInfo::tabContentShow(const std::string& id, double delay)
{
    if (id == "settings")
        addSettings(delay);
    else if (id == FriendsScores::TAB_ID)
        m_friends.show(delay);
    Panel::tabContentShow(id, delay);
}

// Goes by currentTab(), so it has to run while the tab being left is still the current one.
void LevelInfo::tabCleanup()
{
    if (currentTab() == "settings")
        m_stats.clear();
    else if (currentTab() == FriendsScores::TAB_ID)
        m_friends.clear();
    Panel::tabCleanup();
}

} // namespace glimmet
