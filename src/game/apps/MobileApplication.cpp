// MobileApplication: forwards the runtime's notices to the bus and steps the frame.
#include "game/apps/MobileApplication.hpp"

#include "engine/classic/ClassicObject.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/GUI.hpp"
#include "game/Helper.hpp"
#include "game/debug/DebugConsole.hpp"
#include "game/preloader/FileParser.hpp"

#include <cmath>

namespace glimmet {

// Turns the host's callbacks into game activity: the first resize queues the assets and starts the
// application, later ones resize it, and touches, keys and lifecycle notices go on to the stage or
// the bus. While rendering is on, each frame advances the services' juggler, takes a loading step
// if one is due and draws if asked. The framework's root is made once and handed the asset store
// built here.
MobileApplication::MobileApplication(engine::AppHost& host, double scaleFactor, bool useMipmaps)
    : assetScaleFactor(scaleFactor), m_host(host), m_useMipmaps(useMipmaps)
{
    installFolder = FileParser::installFolder();
    m_isIOS = engine::Device::osName().find("iOS") != std::string::npos;
    m_renderer = std::make_unique<engine::Renderer>(host.renderer());
    m_stage = std::make_shared<engine::Stage>(host.width(), host.height(), 0xFFFFFF);
    // Opened before loading: sounds are converted to the device's format as they load. A machine
    // without sound plays nothing and loses nothing else.
    m_audio = std::make_shared<engine::AudioPlayer>([](std::string_view line) { Helper::log(std::string(line)); });
    m_audio->open();
    m_services.audio = m_audio;
    m_services.useWhiteTexture = [this](const std::shared_ptr<engine::Texture>& white) { m_renderer->setWhiteTexture(white); };
    m_assets = std::make_shared<engine::AssetStore>(host.renderer());
    m_classic = std::make_shared<engine::ClassicObject>();
}

MobileApplication::~MobileApplication()
{
    // Items of the stage unsubscribe from the bus as they go; the stage must go before the bus.
    if (m_stage)
        m_stage->removeChildren();
    m_root.reset();
    // Tweens and delayed calls can hold the last reference to items, so they go before the media
    // and the asset store.
    m_services.juggler.clear();
    Assets::releaseMedia();
    m_assets.reset();
}

void MobileApplication::attachDebugConsole()
{
    if (m_debug)
        return;
    m_debug = std::make_shared<DebugConsole>(m_stage->stageWidth(), m_stage->stageHeight());
    m_classic->addChild(m_debug);
    // The sink keeps its own reference, so the console lives as long as the sink is registered.
    m_services.logSinks.push_back([console = m_debug](const std::string& line) { console->log(line); });
}

void MobileApplication::addAsset(const std::string& path, bool useScaleFactor, engine::AssetStore::Sounds sounds)
{
    std::string resolved = path;
    if (useScaleFactor) {
        const auto open = resolved.find('{');
        const auto close = resolved.find('}', open);
        // Only the first braced part is replaced, by the factor as a whole number: with factor 2,
        // "art/{0}x" becomes "art/2x".
        if (open != std::string::npos && close != std::string::npos)
            resolved.replace(open, close - open + 1, std::to_string(static_cast<int>(assetScaleFactor)));
    }
    m_assets->enqueue(FileParser::parse(resolved), sounds);
}

void MobileApplication::initApp(bool startNow)
{
    // An override must call this base method: until the flag is set, every resize queues the
    // assets and starts up again.
    m_started = true;
    if (startNow)
        startFramework();
}

void MobileApplication::startFramework()
{
    if (m_frameworkRunning)
        return;
    m_frameworkRunning = true;
    m_root = std::make_shared<GUI>();
    m_stage->addChild(m_root);
    m_root->start(m_assets);
}

SDL_Rect MobileApplication::stageArea(int windowWidth, int windowHeight)
{
    if (windowHeight <= windowWidth)
        return {0, 0, windowWidth, windowHeight};
    // A portrait window gets a landscape stage of the same proportions, centred vertically: 1080
    // by 1920 gives 1080 * 1080 / 1920 = 607.5, rounded to 608, at y (1920 - 608) / 2 = 656.
    const int height = static_cast<int>(std::lround(static_cast<double>(windowWidth) * windowWidth / windowHeight));
    return {0, (windowHeight - height) / 2, windowWidth, height};
}

void MobileApplication::resize(int width, int height)
{
    m_stageArea = stageArea(width, height);
    // Sized before start-up, because initApp may read the stage's width and height.
    m_stage->setStageSize(m_stageArea.w, m_stageArea.h);
    if (!m_started) {
        queueAssets();
        initApp(true);
    } else {
        resizeApp();
    }
}

void MobileApplication::touch(int id, engine::TouchPhase phase, float x, float y)
{
    // Window coordinates become stage coordinates: with the stage at y 656, a touch at 700 lands
    // at 44.
    if (m_frameworkRunning && m_rendering)
        m_stage->processTouch(id, phase, x - static_cast<float>(m_stageArea.x), y - static_cast<float>(m_stageArea.y));
}

void MobileApplication::key(const engine::AppHost::Key& pressed)
{
    if (pressed.keyCode == engine::AppHost::BACK_KEY_CODE) {
        // With the operating system's handling the key leaves the application.
        if (m_services.useOSBackEvent)
            exiting();
        else
            Helper::stageEvent(events::SOFTWARE_KEY, {{"method", events::method::BACK}});
        // The back key ends here in both cases, so keyDown listeners never receive it.
        return;
    }
    m_services.keyDown.dispatch("keyDown", pressed);
}

void MobileApplication::activate()
{
    m_rendering = true;
    Helper::stageEvent(events::APP, {{"method", events::method::ACTIVATE}});
}

void MobileApplication::deactivate()
{
    m_rendering = false;
    Helper::stageEvent(events::APP, {{"method", events::method::DEACTIVATE}});
}

void MobileApplication::enterBackground()
{
    // Skipped when already inactive, so DEACTIVATE is not sent twice before BACKGROUND.
    if (m_rendering)
        deactivate();
    Helper::stageEvent(events::APP, {{"method", events::method::BACKGROUND}});
}

void MobileApplication::exiting()
{
    if (m_quit)
        return;
    // Set before the event goes out, so a listener that calls exiting again returns at once and
    // EXIT is staged once.
    m_quit = true;
    Helper::stageEvent(events::APP, {{"method", events::method::EXIT}});
}

void MobileApplication::frame(double seconds, bool draw)
{
    // Runs even while rendering is off, so queued main-thread tasks still complete then, whereas
    // tweens and loading stand still.
    engine::TaskQueue::main().pump();
    if (m_rendering) {
        m_services.juggler.advanceTime(seconds);
        if (m_assets->isLoading())
            m_assets->loadStep();
        if (m_debug)
            m_debug->update(seconds);
        if (draw)
            drawFrame();
    }
    m_host.present();
}

void MobileApplication::drawFrame()
{
    SDL_Renderer* target = m_host.renderer();
    const bool letterboxed = m_stageArea.x != 0 || m_stageArea.y != 0;
    if (letterboxed)
        SDL_RenderSetViewport(target, &m_stageArea);
    m_renderer->render(*m_stage);
    // Painted after the stage, so the debug console and other classic items lie on top.
    m_classicPainter.draw(*m_renderer, *m_classic);
    if (!letterboxed)
        return;
    // The stage's clear covers the whole window; the bars are painted over it afterwards.
    SDL_RenderSetViewport(target, nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target, &width, &height);
    // For that 1080 by 1920 window the bars cover rows 0 to 655 and 1264 to 1919. stageArea never
    // insets x, so no side bars are needed.
    const SDL_Rect bars[] = {{0, 0, width, m_stageArea.y},
                             {0, m_stageArea.y + m_stageArea.h, width, height - m_stageArea.y - m_stageArea.h}};
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderFillRects(target, bars, 2);
}

} // namespace glimmet
