// GameModeInfo: the play or coming-soon button, and the "statistics" and "about" tab contents.
#include "game/gui/pages/modeSelect/GameModeInfo.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

namespace glimmet {

namespace {

// Provides the common base of the mode panels: checked settings, the player's records, one button
// and two kinds of tab. Settings are repaired before they reach Panel, so a wrongly typed mode or
// enabled value falls back to its default. The mode id then selects the record, the texts, the
// icon and the statistics. Derived panels handle their own tabs first and pass the call on, and
// tabCleanup() undoes what tabContentShow() drew.
nlohmann::json withDefaults(nlohmann::json config)
{
    if (!config.is_object())
        config = nlohmann::json::object();
    if (!config.contains("mode") || !config["mode"].is_string())
        config["mode"] = "";
    if (!config.contains("enabled") || !config["enabled"].is_boolean())
        config["enabled"] = true;
    config["useMaskedLayers"] = false;
    return config;
}

nlohmann::json currentRecords()
{
    const auto group = services().cookie->getUserData("records");
    return group.is_object() ? group : nlohmann::json::object();
}

} // namespace

GameModeInfo::GameModeInfo(float x, float y, const nlohmann::json& given)
    : Panel(x, y, withDefaults(given))
    , records(currentRecords())
{
    // Runs during construction, so a derived constructor can still replace the list, as the
    // tournament panel does.
    setupButtons();
}

std::string GameModeInfo::mode() const
{
    return Record::text(config, "mode");
}

bool GameModeInfo::enabled() const
{
    return Record::isTrue(config, "enabled");
}

nlohmann::json GameModeInfo::modeRecords() const
{
    const std::string id = mode();
    // An entry that is not an object counts as empty, so callers can look up keys without checking
    // the type.
    return Record::has(records, id) && records[id].is_object() ? records[id] : nlohmann::json::object();
}

void GameModeInfo::setupButtons()
{
    setButtonList(nlohmann::json::array());
    if (enabled())
        addButtonRecord({{"colour", config["colour"]}, {"label", Helper::word("game-button-play", true)},
                              {"icon", Assets::iconFor("play")}, {"iconAlign", "right"}, {"action", "play"}});
    else
        addButtonRecord({{"colour", Helper::colour("grey")}, {"label", Helper::word("mode-coming-soon", true)},
                              {"action", ""}, {"enabled", false}});
}

void GameModeInfo::tabContentShow(const std::string& id, double delay)
{
    if (id == "statistics")
        m_stats.addBlock(configIds("stats-" + mode()), modeRecords(), Record::integer(config, "colour") + 1, -1, delay);
    else if (id == "about")
        m_intro.show("mode-intro-title-" + mode(), "mode-intro-text-" + mode(), Assets::iconFor(mode()), delay);
    // Ids not handled above, such as "no-scores", draw nothing here and still reach Panel.
    Panel::tabContentShow(id, delay);
}

void GameModeInfo::tabCleanup()
{
    // Relies on currentTab() still naming the tab being left.
    if (currentTab() == "statistics")
        m_stats.clear();
    else if (currentTab() == "about")
        m_intro.remove();
    Panel::tabCleanup();
}

} // namespace glimmet
