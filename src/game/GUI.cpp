// GUI: the order of start-up after loading, the change of pages, the back key, and the application's background and exit.
#include "game/GUI.hpp"

#include "engine/log/Log.hpp"

#include "engine/assets/AssetStore.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/gui/notifications/NotificationHandler.hpp"
#include "game/gui/pages/generic/Header.hpp"
#include "game/preloader/StartupCheck.hpp"
#include "game/templates/Page.hpp"

#include <cctype>
#include <cmath>

namespace glimmet {

GUI::GUI()
    : ViewItem(0, 0)
{
    setName("GUI");
}

// Runs as a callback chain: the store's progress reports lead to processAssets, which leads to the
// dictionary load and then initApp. Each callback holds only a weak pointer, so a load or delay
// still pending neither keeps the GUI alive nor calls into a destroyed one.
void GUI::start(std::shared_ptr<engine::AssetStore> store)
{
    m_store = std::move(store);
    // shared_from_this needs an owning shared_ptr, so start must be called after the GUI has been
    // handed to one, not from its constructor.
    std::weak_ptr<GUI> weak = std::static_pointer_cast<GUI>(shared_from_this());
    m_store->loadQueue([weak](double progress) {
        auto self = weak.lock();
        if (!self)
            return;
        // Rounded down so that 100 is not announced early: a progress of 0.999 is sent as 99.
        Helper::stageEvent(events::PRELOAD, {{"method", events::method::PROGRESS}, {"ratio", static_cast<int>(std::floor(progress * 100))}});
        // The flag lets processing be scheduled once, even if the store reports a progress of 1
        // again.
        if (progress >= 1 && !self->m_processing) {
            self->m_processing = true;
            services().juggler.delayCall([weak] {
                if (auto gui = weak.lock())
                    gui->processAssets();
            }, 0.15, weak);
        }
    });
}

void GUI::processAssets()
{
    // A failure ends start-up here: no further step is scheduled, and m_processing stays set, so
    // later progress reports do not try again.
    if (!Assets::processLoadedAssets(m_store)) {
        const auto failure = StartupCheck::brokenConfig();
        Helper::stageEvent(events::PRELOAD, {{"method", events::method::ERROR}, {"file", failure.file}, {"reason", failure.reason}});
        return;
    }
    std::weak_ptr<GUI> weak = std::static_pointer_cast<GUI>(shared_from_this());
    // Shared by success and failure of the dictionary load, so start-up goes on to initApp either
    // way.
    auto next = [weak] {
        Helper::log("dictionary ready: " + services().spelling->getCurrentLanuage());
        services().juggler.delayCall([weak] {
            if (auto gui = weak.lock())
                gui->initApp();
        }, 0.5, weak);
    };
    // A dictionary that cannot be read must not hold the player at the preloader for ever: the game
    // starts, and words are refused until another language loads.
    services().spelling->loadDictionary("", next, [weak, next](const std::string& language, const std::string& reason) {
        engine::Log::error("dictionary not loaded: " + reason + "; words are refused until another language loads. "
                           "Reinstall the game to replace its dictionary files");
        // Only remembered here and set before next(), because the notification slot does not exist
        // until initApp has built the interface; initApp then shows the notice.
        if (auto gui = weak.lock())
            gui->m_missingDictionary = language;
        next();
    });
}

void GUI::dictionaryNotice(const std::string& language)
{
    // The id itself is shown when the language is not in the list of languages.
    std::string name = language;
    for (const auto& entry : services().languages)
        if (entry.id == language)
            name = entry.name;
    std::string subtitle = Helper::word("dictionary-error-subtitle", true);
    // The search is case-sensitive, so the text must carry its placeholder as capital XXX. The
    // name is put in capitals to match the rest of the subtitle.
    Helper::replaceAll(subtitle, "XXX", Helper::toUpper(name));
    Helper::stageEvent(events::NOTIFICATION, {{"method", events::method::ADD},
                                             {"info",
                                              {{"label", Helper::word("dictionary-error-title", true)},
                                               {"labelSub", subtitle},
                                               {"tileColour", 0},
                                               {"tileLetter", Assets::iconFor("error")},
                                               {"timeFactor", 1.5}}}});
}

// The order matters: postAppSetup prepares the levels, the achievements and the API handler before
// the header or a page is built, and buildInterface must subscribe to page events before the first
// one is sent.
void GUI::initApp()
{
    Helper::stageEvent(events::PRELOAD, {{"method", events::method::COMPLETE}});
    Helper::postAppSetup();
    buildInterface();

    const std::string first = chooseFirstPage();
    Helper::log("first page: " + first);
    // Goes through the bus to pageEvent like a later page change, rather than calling changePage
    // directly.
    Helper::stageEvent(events::PAGE, {{"method", events::method::CHANGE}, {"page", first}});
    // Words are refused at no cost without a dictionary; the player must know why before playing.
    if (!m_missingDictionary.empty())
        dictionaryNotice(m_missingDictionary);
    services().cookie->showNotices();
}

void GUI::buildInterface()
{
    // A second call would subscribe every handler twice and add a second set of containers.
    if (m_ready)
        return;
    addListener(events::APP, [this](CustomEvent& event) { appEvent(event); });
    addListener(events::SOFTWARE_KEY, [this](CustomEvent& event) {
        if (event.method() == events::method::BACK)
            backKey();
    });
    addListener(events::SOCIAL, [this](CustomEvent& event) { socialEvent(event); });

    // Added in this order so that notifications cover the header and the header covers pages.
    m_pageHolder = std::make_shared<engine::Container>();
    m_pageHolder->setName("pages");
    addChild(m_pageHolder);
    m_headerSlot = std::make_shared<engine::Container>();
    m_headerSlot->setName("header");
    addChild(m_headerSlot);
    m_header = std::make_shared<Header>();
    m_headerSlot->addChild(m_header);
    m_notificationSlot = std::make_shared<engine::Container>();
    m_notificationSlot->setName("notifications");
    addChild(m_notificationSlot);
    m_notifications = std::make_shared<NotificationHandler>();
    m_notificationSlot->addChild(m_notifications);
    // Subscribed last because buildPage adds to m_pageHolder without a check. A page event sent
    // while the header or notifications are being constructed therefore does not reach pageEvent.
    addListener(events::PAGE, [this](CustomEvent& event) { pageEvent(event); });
    m_ready = true;
}

// A change is carried out here, a header restore is ignored, and other methods are passed to the
// current page, or dropped when there is none.
void GUI::pageEvent(CustomEvent& event)
{
    const std::string method = event.method();
    if (method == events::method::CHANGE) {
        const nlohmann::json none = nlohmann::json::object();
        changePage(Record::text(event.params, "page"), Record::has(event.params, "params") ? event.params["params"] : none);
    } else if (method != events::method::RESTORE_HEADER && m_page) {
        // Held for the call: the page may change the page from its own handler.
        auto page = m_page;
        page->pageEventHandle(event.params);
    }
}

void GUI::changePage(const std::string& requested, const nlohmann::json& params)
{
    // A page that asks for another page while it is being built or added (a redirect from its
    // constructor or init) gets it once it stands, so the holder never ends up with two pages.
    if (m_changing) {
        // Holds one request, so the latest wins: a page that asks for B and then C while being
        // built is followed by C alone. The values are copied because the event they came from may
        // be gone by the time they are used.
        m_pending = {requested, params};
        return;
    }
    m_changing = true;
    buildPage(requested, params);
    m_changing = false;
    if (m_pending) {
        // Copied out before the reset, since the slot is emptied and may be filled again by the
        // page built next. m_changing is already false here; otherwise the nested call would only
        // queue itself again.
        const auto [next, nextParams] = *m_pending;
        m_pending.reset();
        changePage(next, nextParams);
    }
}

void GUI::buildPage(const std::string& requested, const nlohmann::json& params)
{
    const std::string id = m_table.resolve(requested);
    const PageTable::Entry* entry = m_table.find(id);
    if (!entry) {
        // Only while the home page's class is missing from the table: the current page stays.
        Helper::log("no page for '" + requested + "' and no home page to open instead");
        return;
    }
    // Made before m_firstPage is cleared below, so that only the first page attempted is
    // configured as the first.
    const auto pageConfig = PageTable::pageConfig(id, *entry, params, m_firstPage,
                                              static_cast<float>(services().stageWidth), static_cast<float>(services().stageHeight));
    if (m_page) {
        m_pageHolder->removeChild(m_page.get());
        // An empty list means no clean-up is scheduled yet. With two changes before the clean-up
        // runs, the first schedules it and the second only adds its page; one call then releases
        // both.
        if (m_retired.empty()) {
            std::weak_ptr<GUI> weak = std::static_pointer_cast<GUI>(shared_from_this());
            services().juggler.delayCall([weak] {
                if (auto gui = weak.lock())
                    gui->m_retired.clear();
            }, 0, weak);
        }
        // The move leaves m_page null, so there is no current page while the next one is being
        // made. If making it fails, that state remains, with an empty id and class.
        m_retired.push_back(std::move(m_page));
        m_pageId.clear();
        m_pageClass.clear();
    }
    m_firstPage = false;
    auto page = entry->make ? entry->make(pageConfig) : nullptr;
    if (!page) {
        Helper::log("page '" + id + "' could not be built");
        return;
    }
    // Page, id and class are set before the page is added, so code that runs on adding already
    // finds the new page as the current one.
    m_page = page;
    m_pageId = id;
    m_pageClass = entry->className;
    m_pageHolder->addChild(page);
}

void GUI::backKey()
{
    if (!m_page)
        return;
    // Held for the call, because handling the key may replace the page. The header gets the key
    // only when the page reports that it did not handle it.
    auto page = m_page;
    if (!page->backButtonHandle() && m_header)
        m_header->backButtonHandle();
}

std::string GUI::tweetAddress()
{
    const auto setting = Helper::getConfig("twitter-address");
    std::string base = setting.is_string() ? setting.get<std::string>() : std::string();
    // The path appended below starts with its own slash, so trailing ones are dropped to avoid a
    // double slash.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (!engine::UrlOpener::isWebAddress(base))
        return "";
    // The text table holds the text already encoded ("%23" for the hash sign); whatever it left
    // plain that a query cannot carry (a space, "&") is encoded here, so the text stays one field.
    static const char* HEX = "0123456789ABCDEF";
    const std::string text = Helper::word("twitter-share-default");
    std::string encoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // bytes above 127.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A percent sign is kept only when two hex digits follow. "%23" passes unchanged, while
        // "50% off" becomes "50%25%20off": the sign is followed by a space, so both are encoded.
        const bool escape = c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                            && std::isxdigit(static_cast<unsigned char>(text[i + 2]));
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || escape) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High four bits first, then the low four: a space is 0x20 and gives "%20".
            encoded += HEX[c >> 4];
            encoded += HEX[c & 15];
        }
    }
    return base + "/intent/tweet?source=webclient&text=" + encoded;
}

void GUI::socialEvent(CustomEvent& event)
{
    if (event.method() != events::method::TWITTER)
        return;
    // The info is only logged and does not enter the address. Values that are not strings are
    // dumped, because reading them as strings would throw.
    if (Record::has(event.params, "info") && event.params["info"].is_object())
        for (const auto& [key, value] : event.params["info"].items())
            Helper::log(key + ": " + (value.is_string() ? value.get<std::string>() : value.dump()));
    const std::string address = tweetAddress();
    if (address.empty()) {
        Helper::log("tweet not opened: the setting twitter-address is not an http or https address");
        return;
    }
    engine::UrlOpener::open(address);
}

// More than a lookup: it may create, rename or log in a profile before it answers, so calling it
// changes the stored records.
std::string GUI::chooseFirstPage()
{
    auto& cookie = *services().cookie;
    const auto users = cookie.getData("users");
    const std::string outsideId = Record::text(services().parameters, "_userID");
    const std::string outsideName = Record::text(services().parameters, "_userName");
    // Both id and name are needed; a launch with only one of them is treated as having no outside
    // account.
    const bool outside = !outsideId.empty() && !outsideName.empty();
    const bool hasProfiles = users.is_array() && !users.empty();

    if (!hasProfiles && !outside)
        return "profiles-first";
    if (!hasProfiles) {
        cookie.createNewUser(outsideName, outsideId);
    } else if (outside) {
        bool matched = false;
        // Walks a copy of the list, so the renames and logins below do not disturb the loop. It
        // does not stop at a match: if several profiles share the access id, each is handled in
        // turn.
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (Record::text(users[i], "accessID") != outsideId)
                continue;
            matched = true;
            // A profile's number is its position in the list, and the store keeps the current one
            // as text: position 2 is compared with "2".
            const int number = static_cast<int>(i);
            if (Record::text(users[i], "name") != outsideName)
                cookie.changeUserName(number, outsideName);
            const auto current = cookie.getData("userID");
            if (!(current.is_string() && current.get<std::string>() == std::to_string(number)))
                cookie.loginUser(number);
        }
        if (!matched)
            cookie.createNewUser(outsideName, outsideId);
    }
    // Read after the profile steps above, so that it reflects the profile they leave current. Only
    // the text "0" leads to the tutorial; a missing value or another type goes on to the home
    // page.
    const auto tutorial = cookie.getData("tutorial");
    if (tutorial.is_string() && tutorial.get<std::string>() == "0")
        return "tutorial";
    const auto home = Helper::getConfig("home-page");
    return home.is_string() ? home.get<std::string>() : std::string("home");
}

void GUI::appEvent(CustomEvent& event)
{
    const std::string method = event.method();
    // Held for the calls: a page may change the page while it handles the state change.
    auto page = m_page;
    if (method == events::method::ACTIVATE) {
        // Set before the page is told, so a page that reads the flag in its handler sees the new
        // state. Deactivation keeps the same order.
        services().appActive = true;
        if (page)
            page->appEventStateChange(true);
        services().cookie->musicCheck();
        Helper::tweenManage("resume");
    } else if (method == events::method::DEACTIVATE) {
        services().appActive = false;
        if (page)
            page->appEventStateChange(false);
        services().sounds->stopMusic();
        Helper::tweenManage("pause");
    } else if (method == events::method::BACKGROUND) {
        // A phone ends background applications without notice: this may be the last chance.
        services().cookie->save();
    } else if (method == events::method::EXIT) {
        // The wait must follow the save: it holds the exit until writing is done, whereas going to
        // the background only starts a save.
        services().cookie->save();
        services().cookie->waitForSaves();
    }
}

} // namespace glimmet
