// OstrelMobile: from the first resize to the preloader's fade once the game is ready.
#include "game/OstrelMobile.hpp"

#include "engine/assets/AssetStore.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Services.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "engine/log/Log.hpp"
#include "game/preloader/PreloaderSimple.hpp"
#include "game/preloader/StartupErrorScreen.hpp"

namespace glimmet {

OstrelMobile::OstrelMobile(engine::AppHost& host, nlohmann::json launchParameters)
    : MobileApplication(host, 1, true), m_launchParameters(std::move(launchParameters))
{
}

OstrelMobile::~OstrelMobile()
{
    m_services.bus.unsubscribe(m_preloadSubscription);
    m_services.bus.unsubscribe(m_backSubscription);
}

void OstrelMobile::queueAssets()
{
    for (const char* path : {"_assets/config.xml", "_assets/fonts/", "_assets/textures/"})
        addAsset(path);
    addAsset("_assets/music/", false, engine::AssetStore::Sounds::Streamed);
    addAsset("_assets/sfx/");
}

void OstrelMobile::initApp(bool)
{
    MobileApplication::initApp(false);
    // Checked before the records store is read, so a broken install leaves the player's records alone.
    if (const auto failure = StartupCheck::missingAsset(installFolder)) {
        stopStartup(*failure);
        return;
    }
    nlohmann::json parameters = {{"_debug", "0"}};
    if (m_launchParameters.is_object())
        for (const auto& [key, value] : m_launchParameters.items())
            parameters[key] = value;
    Helper::initialAppSetup(m_stage->stageWidth(), m_stage->stageHeight(), "mobile", parameters);
    if (Record::text(parameters, "_debug") == "1")
        attachDebugConsole();

    m_preloader = std::make_shared<PreloaderSimple>(200.0f, 300.0f, static_cast<float>(m_services.atlasScale * 4));
    classicRoot().addChild(m_preloader);
    m_preloadSubscription = m_services.bus.subscribe(events::PRELOAD, [this](CustomEvent& event) { preloadEvent(event); });
    m_preloader->show(m_stage->stageWidth(), m_stage->stageHeight());
    m_preloader->follow(m_stage);

    // The files and the dictionary are read while the logo plays; loading after it only takes
    // what they gave, at the same steps as ever. The dictionary's language may come from the
    // configuration, so it starts once that is decoded.
    // The store is the application's: its worker's results never reach an application that has gone.
    m_assets->decodeAhead([this] {
        std::vector<std::string> configured;
        if (const auto config = m_assets->decodedXml("config"))
            for (const auto& language : Assets::readLanguages(*config))
                configured.push_back(language.id);
        m_services.spelling->warmUp(configured);
    });
}

void OstrelMobile::preloadEvent(CustomEvent& event)
{
    const std::string method = event.method();
    if (method == events::method::LOAD_ASSETS) {
        startFramework();
    } else if (method == events::method::PROGRESS && m_preloader) {
        const int ratio = Record::integer(event.params, "ratio");
        if (ratio >= 100)
            m_preloader->setLoadText("", "BUILDING DICTIONARY...");
        else
            m_preloader->setLoadText(std::to_string(ratio) + "%");
    } else if (method == events::method::ERROR) {
        stopStartup({Record::text(event.params, "file"), Record::text(event.params, "reason")});
    } else if (method == events::method::COMPLETE && m_preloader) {
        std::weak_ptr<PreloaderSimple> weak = m_preloader;
        auto tween = m_services.juggler.tween(m_preloader, 0.6);
        tween->animate(
            m_preloader, [](engine::ClassicObject& o) { return o.alpha; },
            [](engine::ClassicObject& o, float a) { o.alpha = a; }, 0);
        tween->onComplete([this, weak] {
            if (auto preloader = weak.lock())
                classicRoot().removeChild(preloader);
            m_preloader.reset();
        });
    }
}

void OstrelMobile::stopStartup(const StartupCheck::Failure& failure)
{
    if (m_startupFailure)
        return;
    m_startupFailure = failure;
    engine::Log::error(failure.message());
    if (m_preloader) {
        classicRoot().removeChild(m_preloader);
        m_preloader.reset();
    }
    m_errorScreen = std::make_shared<StartupErrorScreen>(failure, m_stage->stageWidth(), m_stage->stageHeight());
    classicRoot().addChild(m_errorScreen);
    m_backSubscription = m_services.bus.subscribe(events::SOFTWARE_KEY, [this](CustomEvent& event) {
        if (event.method() == events::method::BACK)
            exiting();
    });
}

} // namespace glimmet
