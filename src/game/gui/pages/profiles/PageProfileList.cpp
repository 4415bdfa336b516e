// PageProfileList: the cards in the drag list, and the login, edit and add actions on the card shown.
#include "game/gui/pages/profiles/PageProfileList.hpp"

#include "game/Assets.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/MenuPageKeys.hpp"
#include "game/gui/pages/profiles/ProfileInfo.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Builds one card per stored profile and lets the user switch to, edit or add a profile. A
// profile's position in the stored "users" array is its number throughout: the card's index, its
// page in the drag list and the userID passed on. buttonClick() receives the actions; login and
// edit apply to the card selectedProfile() finds on the current page, while add first checks the
// profile limit. Each of the three ends in a redirect, unless it has nothing to do or shows a
// warning.
constexpr double CARD_DELAY = 0.3;

// Anything but an array counts as no profiles, so callers can loop without checking.
nlohmann::json profiles()
{
    const auto users = services().cookie->getData("users");
    return users.is_array() ? users : nlohmann::json::array();
}

// Falls back to profile 0 when the stored userID gives no number. The result is not checked
// against the number of profiles; login() does that itself.
int currentProfile()
{
    const auto number = CookieManager::counterValue(services().cookie->getData("userID"));
    return number ? static_cast<int>(*number) : 0;
}

nlohmann::json listPageKeys(const nlohmann::json& given)
{
    auto keys = menuPageKeys(given, "header-profiles");
    // Sets the footer to a single button, whose "add" action comes back through buttonClick().
    keys["footerButtons"] = nlohmann::json::array({{{"id", "add"},
                                                    {"label", Helper::word("profile-button-add", true)},
                                                    {"colour", Helper::colour("grey")},
                                                    {"action", "add"},
                                                    {"icon", Assets::iconFor("add")},
                                                    {"iconAlign", "right"}}});
    return keys;
}

} // namespace

PageProfileList::PageProfileList(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, listPageKeys(given)))
{
    defineDefaults({{"autoScroll", currentProfile()}});
}

int PageProfileList::profileLimit()
{
    // The limit may be configured as a number or as text. Negative and fractional numbers, and
    // text that gives no count, end at -1, which add() treats as no limit.
    const auto limit = Helper::getConfig("profile-limit");
    if (limit.is_number_integer() && limit.get<long long>() >= 0)
        return static_cast<int>(limit.get<long long>());
    if (limit.is_string())
        if (const auto parsed = CookieManager::counterValue(limit); parsed && *parsed >= 0)
            return static_cast<int>(*parsed);
    return -1;
}

void PageProfileList::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const int colour = Record::integer(config, "baseColour");
    const int current = currentProfile();
    const auto users = profiles();

    // The list gets at least one page even when there are no profiles.
    addDraglist(std::max<int>(1, static_cast<int>(users.size())));
    auto list = std::dynamic_pointer_cast<DraggableClip>(dragList);

    const float panelWidth = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * t;
    const float panelHeight = 6 * t;
    // Centres the six-tile card in the content area below the header.
    const float y = std::round(headerHeight + (contentHeight - panelHeight) / 2);
    for (std::size_t i = 0; i < users.size(); ++i) {
        const int number = static_cast<int>(i);
        const nlohmann::json& user = users[i];
        // A damaged entry still gets a card with an empty record. Skipping it would shift the
        // later cards away from their profile numbers.
        const nlohmann::json info = user.is_object() ? user : nlohmann::json::object();
        // One card per page, centred: with a width of 1000 and a card of 600, the cards start at
        // 200, 1200 and 2200.
        auto panel = std::make_shared<ProfileInfo>(
            static_cast<float>(number) * width + std::round((width - panelWidth) / 2), y,
            nlohmann::json{{"layers", layersId()},
                           {"width", panelWidth},
                           {"height", panelHeight},
                           {"title", Helper::toUpper(Record::text(info, "name"))},
                           {"colour", (colour + number) % PaletteHandler::ITEM_COLOURS},
                           {"delay", CARD_DELAY},
                           {"isLoggedIn", number == current},
                           {"userInfo", info},
                           {"userID", number}});
        layers->at("interface")->addChild(panel);
        m_panels.push_back(panel);
        if (list)
            list->addItem(panel);
    }

    // A single card leaves nothing to page through, so the list is neither activated nor scrolled.
    if (list && m_panels.size() > 1) {
        list->activate();
        if (const int scroll = Record::integer(config, "autoScroll"); scroll > 0)
            list->scrollTo(scroll);
    }
}

int PageProfileList::selectedProfile() const
{
    // Must come before the clamp, whose upper bound would be -1 and so lie below its lower bound.
    if (m_panels.empty())
        return -1;
    const auto list = std::dynamic_pointer_cast<DraggableClip>(dragList);
    const int page = list ? list->getCurrentPage() : 0;
    return std::clamp(page, 0, static_cast<int>(m_panels.size()) - 1);
}

void PageProfileList::login()
{
    const int chosen = selectedProfile();
    const int current = currentProfile();
    // Choosing the profile already logged in neither writes to the store nor leaves the page.
    if (chosen < 0 || chosen == current)
        return;
    // The stored number may lie beyond the cards, so it is checked before it is used as an index.
    if (current >= 0 && current < static_cast<int>(m_panels.size()))
        m_panels[static_cast<std::size_t>(current)]->setLoggedIn(false);
    m_panels[static_cast<std::size_t>(chosen)]->setLoggedIn(true);
    services().cookie->loginUser(chosen);
    redirect("home", {{"firstRun", true}});
}

void PageProfileList::add()
{
    const int limit = profileLimit();
    // With a limit of 3, the third profile can still be added and the fourth brings the warning. A
    // limit of 0 blocks every addition.
    if (limit >= 0 && services().cookie->profileCount() >= static_cast<std::size_t>(limit)) {
        std::string body = Helper::word("profile-warning-body-add");
        // The translated text carries XXX where the limit belongs.
        Helper::replaceAll(body, "XXX", std::to_string(limit));
        addAlertBox("add", "warning", {{"title", Helper::word("profile-warning-title-add", true)}, {"body", body}});
        return;
    }
    redirect("profiles-add");
}

void PageProfileList::buttonClick(const std::string& action)
{
    if (action == "edit") {
        if (const int chosen = selectedProfile(); chosen >= 0)
            redirect("profiles-edit", {{"userID", chosen}});
    } else if (action == "login") {
        login();
    } else if (action == "add") {
        add();
    } else if (action == "alert-ok-add") {
        // Answers the warning that add() opened; the page stays as it was.
        removeAlertBox();
    }
}

} // namespace glimmet
