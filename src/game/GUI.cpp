// GUI: the order of start-up after loading, and the application's background and exit.
#include "game/GUI.hpp"

#include "engine/assets/AssetStore.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/apps/Framework.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"

#include <cmath>

namespace glimmet {

GUI::GUI()
    : ViewItem(0, 0)
{
    setName("GUI");
}

void GUI::start(std::shared_ptr<engine::AssetStore> store)
{
    m_store = std::move(store);
    std::weak_ptr<GUI> weak = std::static_pointer_cast<GUI>(shared_from_this());
    m_store->loadQueue([weak](double progress) {
        auto self = weak.lock();
        if (!self)
            return;
        Helper::stageEvent("preloadEvent", {{"method", "progress"}, {"ratio", static_cast<int>(std::floor(progress * 100))}});
        if (progress >= 1 && !self->m_processing) {
            self->m_processing = true;
            Framework::juggler().delayCall([weak] {
                if (auto gui = weak.lock())
                    gui->processAssets();
            }, 0.15, weak);
        }
    });
}

void GUI::processAssets()
{
    Assets::processLoadedAssets(m_store);
    std::weak_ptr<GUI> weak = std::static_pointer_cast<GUI>(shared_from_this());
    auto next = [weak] {
        Helper::log("dictionary ready: " + Assets::spelling->getCurrentLanuage());
        Framework::juggler().delayCall([weak] {
            if (auto gui = weak.lock())
                gui->initApp();
        }, 0.5, weak);
    };
    // A dictionary that cannot be read must not hold the player at the preloader for ever: the game
    // starts, and words are refused until another language loads.
    Assets::spelling->loadDictionary("", next, [next](const std::string& reason) {
        Helper::log("dictionary not loaded: " + reason);
        next();
    });
}

void GUI::initApp()
{
    Helper::stageEvent("preloadEvent", {{"method", "complete"}});
    Helper::postAppSetup();
    addListener("appEvent", [this](CustomEvent& event) { appEvent(event); });

    // Added in this order so that notifications cover the header and the header covers pages.
    m_pageHolder = std::make_shared<engine::Container>();
    m_pageHolder->setName("pages");
    addChild(m_pageHolder);
    m_headerSlot = std::make_shared<engine::Container>();
    m_headerSlot->setName("header");
    addChild(m_headerSlot);
    m_notificationSlot = std::make_shared<engine::Container>();
    m_notificationSlot->setName("notifications");
    addChild(m_notificationSlot);
    m_ready = true;

    const std::string first = chooseFirstPage();
    Helper::log("first page: " + first);
    Helper::stageEvent("pageEvent", {{"method", "change"}, {"page", first}});
}

std::string GUI::chooseFirstPage()
{
    auto& cookie = *Assets::cookie;
    const auto users = cookie.getData("users");
    const std::string outsideId = Record::text(Helper::parameters, "_userID");
    const std::string outsideName = Record::text(Helper::parameters, "_userName");
    const bool outside = !outsideId.empty() && !outsideName.empty();
    const bool hasProfiles = users.is_array() && !users.empty();

    if (!hasProfiles && !outside)
        return "profiles-first";
    if (!hasProfiles) {
        cookie.createNewUser(outsideName, outsideId);
    } else if (outside) {
        bool matched = false;
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (Record::text(users[i], "accessID") != outsideId)
                continue;
            matched = true;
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
    const auto tutorial = cookie.getData("tutorial");
    if (tutorial.is_string() && tutorial.get<std::string>() == "0")
        return "tutorial";
    const auto home = Helper::getConfig("home-page");
    return home.is_string() ? home.get<std::string>() : std::string("home");
}

void GUI::appEvent(CustomEvent& event)
{
    const std::string method = event.method();
    if (method == "activate") {
        Helper::appActive = true;
        Assets::cookie->musicCheck();
        Helper::tweenManage("resume");
    } else if (method == "deactivate") {
        Helper::appActive = false;
        if (Assets::sounds)
            Assets::sounds->stopMusic();
        Helper::tweenManage("pause");
    } else if (method == "exit") {
        Assets::cookie->save();
    }
}

} // namespace glimmet
