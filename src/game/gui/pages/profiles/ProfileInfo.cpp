// ProfileInfo: the card's subtitle, its Edit and Login buttons by login state, and the profile's statistics tab.
#include "game/gui/pages/profiles/ProfileInfo.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickText.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

// The band the panel keeps for its buttons, in tiles (the button and the gap above it).
constexpr float BUTTON_BAND = 1.25f;

// The panel template reads its title lines and masking while it is constructed, so they go in first.
nlohmann::json infoConfig(const nlohmann::json& given)
{
    auto config = Record::withDefaults(given, {{"isLoggedIn", false}, {"userInfo", nlohmann::json::object()}, {"userID", 0},
                                               {"actOnPaletteChange", true}});
    if (!config["userInfo"].is_object())
        config["userInfo"] = nlohmann::json::object();
    config["useMaskedLayers"] = false;
    config["titleTwo"] = ProfileInfo::subtitleFor(config["userInfo"], Record::isTrue(config, "isLoggedIn"));
    return config;
}

} // namespace

ProfileInfo::ProfileInfo(float x, float y, const nlohmann::json& given)
    : Panel(x, y, infoConfig(given))
{
    tabs().add({{"id", "statistics"}, {"title", Helper::word("profile-info-title", true)}});
    fillButtonList();
}

bool ProfileInfo::isLoggedIn() const
{
    return Record::isTrue(config, "isLoggedIn");
}

int ProfileInfo::userID() const
{
    return Record::integer(config, "userID");
}

std::string ProfileInfo::subtitleFor(const nlohmann::json& userInfo, bool loggedIn)
{
    std::string text = Helper::word(loggedIn ? "profile-subtitle-current" : "profile-subtitle-other", true);
    const std::string date = Record::text(userInfo, "date");
    const auto format = Helper::getConfig("date-display-profile");
    // A record without a date (an old or hand-edited store) shows the wording without one rather than a bare format.
    const std::string shown = date.empty() ? "" : Helper::convertDate(date, format.is_string() ? format.get<std::string>() : "");
    Helper::replaceAll(text, "XXX", shown);
    return Helper::trim(text);
}

void ProfileInfo::fillButtonList()
{
    const nlohmann::json colour = config["colour"];
    const bool current = isLoggedIn();
    setButtonList(nlohmann::json::array());
    addButtonRecord({{"colour", colour}, {"label", Helper::word("profile-button-edit", true)}, {"action", "edit"},
                          {"icon", Assets::iconFor("edit")}, {"iconAlign", current ? "right" : "left"}});
    if (!current)
        addButtonRecord({{"colour", colour}, {"label", Helper::word("profile-button-login", true)}, {"action", "login"},
                              {"icon", Assets::iconFor("login")}, {"iconAlign", "right"}});
}

void ProfileInfo::setLoggedIn(bool flag)
{
    if (flag == isLoggedIn())
        return;
    config["isLoggedIn"] = flag;
    // The Login button's own click gets here; it must outlive that click.
    m_retired.insert(m_retired.end(), buttons().begin(), buttons().end());
    removeButtons();
    fillButtonList();
    std::weak_ptr<ViewItem> weak = std::static_pointer_cast<ViewItem>(shared_from_this());
    services().juggler.delayCall([weak] {
        // A second change within the frame must not leave two rows of buttons.
        if (auto self = std::static_pointer_cast<ProfileInfo>(weak.lock())) {
            self->m_retired.clear();
            self->removeButtons();
            self->addButtons(1);
        }
    }, 0, weak);
    if (auto line = titleTwo())
        line->setText(subtitleFor(config["userInfo"], flag));
}

void ProfileInfo::destroy()
{
    // A card goes when a click on one of its buttons changes the page; the button stays until the card itself goes.
    m_retired.insert(m_retired.end(), buttons().begin(), buttons().end());
    Panel::destroy();
}

void ProfileInfo::tabContentShow(const std::string& id, double delay)
{
    if (id == "statistics") {
        const auto& user = config["userInfo"];
        const nlohmann::json records = Record::has(user, "records") && user["records"].is_object() && Record::has(user["records"], "all")
                                           ? user["records"]["all"]
                                           : nlohmann::json::object();
        const auto ids = configIds("stats-profile");
        // Four rows at the usual spacing run into the button band of a six-tile card; close them up
        // just enough to end above it, never so far that boxes overlap.
        const float t = static_cast<float>(Helper::tileSize());
        const float bottom = baseY + panelHeight() - BUTTON_BAND * t;
        if (ids.size() > 1) {
            const float fit = (bottom - yPos() - itemHeight()) / static_cast<float>(ids.size() - 1);
            setItemSpaceY(std::max(itemHeight(), std::min(itemSpaceY(), std::floor(fit))));
        }
        m_stats.addBlock(ids, records, Record::integer(config, "colour") + 1, userID(), delay);
    }
    Panel::tabContentShow(id, delay);
}

void ProfileInfo::tabCleanup()
{
    if (currentTab() == "statistics")
        m_stats.clear();
    Panel::tabCleanup();
}

} // namespace glimmet
