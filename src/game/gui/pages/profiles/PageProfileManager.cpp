// PageProfileManager: the name box, the tile keyboard, the button row and the store operations behind them.
#include "game/gui/pages/profiles/PageProfileManager.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/apps/MobileApplication.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/Fade.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/profiles/InputDisplayBox.hpp"
#include "game/gui/pages/profiles/TileKeyboard.hpp"
#include "game/gui/pages/profiles/WelcomeScreen.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Runs name entry for three methods: "new" for the first profile, "add" for a further one and
// "edit" for an existing one. On-screen and hardware keys both end in keyPress(), which passes
// them to the name box and then lets checkSave() switch the save button. Keys count only once
// m_takeKeys is set, for "new" after the welcome panel closes. buttonClick() routes the actions:
// save() writes the name at once, while delete and reset ask in an alert box first. A finished
// operation redirects to another page.
constexpr double CONTROL_FADE_TIME = 1.0;
constexpr double NAME_DELAY = 0.3;
constexpr double KEYBOARD_DELAY = 0.3;
constexpr double BUTTON_DELAY = 0.7;
constexpr double BUTTON_STAGGER = 0.05;
// Matches the fade start of a third button: 0.7 + 2 * 0.05 = 0.8.
constexpr double SAVE_CHECK_DELAY = 0.8;
constexpr float WELCOME_BLOCKER_ALPHA = 0.75f;

// A number out of range, such as the default -1, or a damaged entry gives an empty object, so
// reading the name from it yields the fallback rather than an error.
nlohmann::json profileRecord(int number)
{
    const auto users = services().cookie->getData("users");
    if (!users.is_array() || number < 0 || number >= static_cast<int>(users.size()) || !users[static_cast<std::size_t>(number)].is_object())
        return nlohmann::json::object();
    return users[static_cast<std::size_t>(number)];
}

// Runs while the base class is being constructed, before defineDefaults(), so it reads the given
// settings and supplies its own fallbacks.
nlohmann::json headerFor(const nlohmann::json& given)
{
    const std::string method = Record::text(given, "method", "new");
    const int colour = Record::integer(given, "baseColour");
    nlohmann::json info = {{"active", true}, {"title", method == "edit" ? "header-profile-edit" : "header-profile-add"},
                           {"colour", colour}, {"iconClose", ""}, {"iconBack", ""}};
    // The first profile gets neither close nor back icon, as there is no profile list to return to
    // yet.
    if (method != "new") {
        const int user = Record::integer(given, "userID", -1);
        info["iconClose"] = "menu";
        info["iconBack"] = "profiles";
        // Going back shows the card of the profile being edited; "add" without a userID has -1
        // here and goes to card 0.
        info["paramsBack"] = {{"autoScroll", user >= 0 ? user : 0}};
    }
    return info;
}

} // namespace

PageProfileManager::PageProfileManager(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, {{"music", "options"},
                                  {"headerInfo", headerFor(given)},
                                  // The first profile has no way back: the device's key leaves the game.
                                  {"useOSBackEvent", Record::text(given, "method", "new") == "new"}}))
{
    defineDefaults({{"method", "new"}, {"userID", -1}});
}

std::string PageProfileManager::method() const
{
    return Record::text(config, "method", "new");
}

int PageProfileManager::userID() const
{
    return Record::integer(config, "userID", -1);
}

std::string PageProfileManager::hardwareKeyName(int keyCode)
{
    // Codes 65 to 90 are the letters A to Z, so 67 gives "c". Lower case is enough because the
    // name box converts to upper case. Other keys, digits among them, give an empty name, which
    // the subscriber in init() drops.
    if (keyCode >= 65 && keyCode <= 90)
        return std::string(1, static_cast<char>('a' + (keyCode - 65)));
    if (keyCode == 8)
        return "backspace";
    if (keyCode == 32)
        return "space";
    return "";
}

void PageProfileManager::init()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float height = Record::real(config, "height", static_cast<float>(services().stageHeight));
    const int colour = Record::integer(config, "baseColour");

    std::string start;
    // Only "edit" starts from a stored name; the other methods start empty and show the prompt.
    if (method() == "edit")
        start = Record::text(profileRecord(userID()), "name");
    const float boxWidth = 10 * t;
    const float boxY = 2 * t;
    m_nameBox = std::make_shared<InputDisplayBox>(std::round((width - boxWidth) / 2), boxY,
                                                  nlohmann::json{{"prompt", Helper::word("profile-name-prompt", true)},
                                                                 {"value", start},
                                                                 {"colourText", (colour + 1) % PaletteHandler::ITEM_COLOURS},
                                                                 {"maxLength", MAX_NAME_LENGTH},
                                                                 {"width", boxWidth},
                                                                 {"height", t}});
    layers->at("items")->addChild(m_nameBox);
    Fade::in(m_nameBox, CONTROL_FADE_TIME, NAME_DELAY);

    // The box covers the tile rows from 2t to 3t and the keyboard starts at 3.5t, half a tile
    // below it.
    m_keyboard = std::make_shared<TileKeyboard>(0, boxY + 1.5f * t,
                                                nlohmann::json{{"startColour", (colour + 2) % PaletteHandler::ITEM_COLOURS}, {"delay", KEYBOARD_DELAY}});
    layers->at("interface")->addChild(m_keyboard);

    addButtons();

    addListener(events::KEYBOARD, [this](CustomEvent& event) {
        if (event.method() == events::method::KEY_PRESS)
            keyPress(Record::text(event.params, "key"));
    });
    // The number is never read: the pointer is only a token for the subscription, released in
    // destroy(). The handler holds a plain this pointer, so it must not run once the page is gone.
    m_hardwareKeys = std::make_shared<int>(0);
    services().keyDown.subscribe("keyDown", [this](const engine::AppHost::Key& key) {
        if (const auto name = hardwareKeyName(key.keyCode); !name.empty())
            keyPress(name);
    }, m_hardwareKeys);

    // The first profile starts behind a blocker and the welcome panel, and closeWelcome() turns
    // the keys on. The other methods take keys at once.
    if (method() == "new") {
        clickBlocker(true, WELCOME_BLOCKER_ALPHA);
        const float panelWidth = static_cast<float>(Record::integer(services().gridInfo, "dead-columns") + 1) * t;
        const float panelHeight = 6 * t;
        m_welcome = std::make_shared<WelcomeScreen>(std::round((width - panelWidth) / 2), std::round((height - panelHeight) / 2),
                                                    nlohmann::json{{"width", panelWidth}, {"height", panelHeight},
                                                                   {"layers", layersId()}});
        layers->at("interface")->addChild(m_welcome);
    } else {
        m_takeKeys = true;
    }
}

void PageProfileManager::addButtons()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float width = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float height = Record::real(config, "height", static_cast<float>(services().stageHeight));
    m_buttonIds.clear();
    if (method() == "edit") {
        // Deleting is offered only while another profile would remain; buttonClick() checks the
        // same rule again.
        if (services().cookie->profileCount() > 1)
            m_buttonIds.push_back("delete");
        m_buttonIds.push_back("reset");
    }
    m_buttonIds.push_back("save");

    const float w = std::round(2.92f * t);
    const float gap = std::round(0.15f * t);
    // Each button brings one gap and the last gap is taken off. With a tile of 100, three buttons
    // need 3 * (292 + 15) - 15 = 906, so on a width of 1200 the row starts at 147.
    const float rowWidth = static_cast<float>(m_buttonIds.size()) * (w + gap) - gap;
    const float startX = std::round((width - rowWidth) / 2);
    const float y = height - borderY - t;
    for (std::size_t i = 0; i < m_buttonIds.size(); ++i) {
        // The id is used for the label's word key, the icon and the action, so a new button also
        // needs a word, an icon and a branch in buttonClick().
        const std::string& id = m_buttonIds[i];
        auto made = std::make_shared<GenericButton>(
            startX + static_cast<float>(i) * (w + gap), y,
            nlohmann::json{{"layers", layersId()}, {"width", w}, {"height", t}, {"colour", Helper::colour("grey")},
                           {"label", Helper::word("profile-button-" + id, true)}, {"action", id},
                           {"icon", Assets::iconFor(id)},
                           {"iconAlign", id == "save" ? "right" : "left"}});
        layers->at("quads")->addChild(made);
        Fade::in(made, CONTROL_FADE_TIME, BUTTON_DELAY + BUTTON_STAGGER * static_cast<double>(i));
        // Pushed in the order of m_buttonIds, because button() matches the two lists by position.
        m_buttons.push_back(made);
    }
    // Until this call checkSave() does nothing. Keys typed earlier are not lost, since the check
    // looks at the whole name. The weak pointer goes along because the callback itself holds only
    // a plain this.
    services().juggler.delayCall([this] {
        m_buttonsReady = true;
        checkSave();
    }, SAVE_CHECK_DELAY, weak_from_this());
}

// Gives null for an id that is not in the row, such as "delete" when there is just one profile.
// The second bound covers the time when ids are listed but their buttons are not yet made.
std::shared_ptr<GenericButton> PageProfileManager::button(const std::string& id) const
{
    for (std::size_t i = 0; i < m_buttonIds.size() && i < m_buttons.size(); ++i)
        if (m_buttonIds[i] == id)
            return m_buttons[i];
    return nullptr;
}

void PageProfileManager::checkSave()
{
    if (!m_buttonsReady)
        return;
    if (auto saveButton = button("save"))
        saveButton->setEnabled(m_nameBox && !m_nameBox->getValue().empty());
}

void PageProfileManager::keyPress(const std::string& key)
{
    if (!m_takeKeys || !m_nameBox)
        return;
    // The text must change before the check, or the save button would lag one key behind.
    m_nameBox->addText(key);
    checkSave();
}

void PageProfileManager::closeWelcome()
{
    if (m_welcome) {
        m_welcome->removeFromParent();
        m_welcome.reset();
    }
    // Done even without a welcome panel, so a repeated close changes nothing further.
    clickBlocker(false);
    m_takeKeys = true;
}

void PageProfileManager::save()
{
    const std::string name = m_nameBox ? m_nameBox->getValue() : "";
    // A name of blanks would be stored empty; the button is disabled then, and a stray click
    // (a key typed in the same frame) must not get through either.
    if (name.empty())
        return;
    const std::string how = method();
    if (how == "edit") {
        services().cookie->changeUserName(userID(), name);
        // The list opens on the edited profile's card; max() keeps a missing userID of -1 from
        // being passed on.
        redirect("profiles", {{"autoScroll", std::max(0, userID())}});
        return;
    }
    // The returned number serves as the card to show after "add".
    const int created = services().cookie->createNewUser(name);
    if (how == "add") {
        redirect("profiles", {{"autoScroll", created}});
        return;
    }
    // Only "new" gets this far. The tutorial opens when the stored value is the text "0"; a
    // missing value or a numeric 0 goes on to the home page.
    const auto tutorial = services().cookie->getData("tutorial");
    if (tutorial.is_string() && tutorial.get<std::string>() == "0") {
        redirect("tutorial");
        return;
    }
    // An unset, empty or non-text setting falls back to "home".
    const auto home = Helper::getConfig("home-page");
    redirect(home.is_string() && !home.get<std::string>().empty() ? home.get<std::string>() : "home");
}

void PageProfileManager::buttonClick(const std::string& action)
{
    if (action == "welcome-close") {
        closeWelcome();
    } else if (action == "save") {
        save();
    } else if (action == "delete" || action == "reset") {
        // Repeats the conditions of addButtons(), so an action arriving without its button opens
        // no box.
        if (method() != "edit" || (action == "delete" && services().cookie->profileCount() < 2))
            return;
        // The action doubles as the box's id, and the answers handled below carry it at their end,
        // as in "alert-yes-delete".
        addAlertBox(action, "confirm", {{"title", Helper::word("profile-warning-title-" + action, true)},
                                        {"body", Helper::word("profile-warning-body-" + action)}});
    } else if (action == "alert-no-delete" || action == "alert-no-reset") {
        removeAlertBox();
    } else if (action == "alert-yes-reset") {
        removeAlertBox();
        // The store returns the number of the profile whose card the list shows next.
        const int next = services().cookie->resetUserRecords(userID());
        redirect("profiles", {{"autoScroll", next}});
    } else if (action == "alert-yes-delete") {
        removeAlertBox();
        // The last profile stays: the game always needs a current one.
        if (services().cookie->profileCount() < 2)
            return;
        const int next = services().cookie->deleteUser(userID());
        redirect("profiles", {{"autoScroll", next}});
    }
}

void PageProfileManager::destroy()
{
    // Released before the name box, so hardware keys are let go first; keyPress() also ignores
    // keys once the box is null.
    m_hardwareKeys.reset();
    m_buttons.clear();
    m_welcome.reset();
    m_keyboard.reset();
    m_nameBox.reset();
    Page::destroy();
}

} // namespace glimmet
