// The application base: stage, renderer, asset store, frame step and the runtime's notices.
#pragma once

#include "engine/app/AppHost.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/classic/ClassicObject.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/Services.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class DebugConsole;
class GUI;

class MobileApplication {
public:
    // The asset scale factor is 1 on every device: one set of art is drawn at the atlas scale.
    explicit MobileApplication(engine::AppHost& host, double assetScaleFactor = 1, bool useMipmaps = false);
    virtual ~MobileApplication();

    // Names the asset paths; the entry class overrides it.
    virtual void queueAssets() {}
    // Queues one path relative to the install folder; with the flag set the scale factor replaces
    // the path's first numbered placeholder ("{0}").
    void addAsset(const std::string& path, bool useScaleFactor = false,
                  engine::AssetStore::Sounds sounds = engine::AssetStore::Sounds::Decoded);
    virtual void initApp(bool startFramework = true);
    virtual void resizeApp() {}

    // Starts the display framework: the stage gets the root item, which loads the queued assets.
    void startFramework();

    // Where the stage stands in a window of that size: all of it when the window is landscape;
    // in a portrait one, the full width at the landscape aspect of the same device turned, centred
    // between bars. The layouts are made for landscape and never see a portrait stage.
    static SDL_Rect stageArea(int windowWidth, int windowHeight);
    // The current stage area in the window.
    const SDL_Rect& stageArea() const { return m_stageArea; }

    // Runtime notices, in window coordinates.
    void resize(int width, int height);
    void touch(int id, engine::TouchPhase phase, float x, float y);
    void key(const engine::AppHost::Key& key);
    void activate();
    void deactivate();
    // The system sends the application to the background, where it may be ended without notice:
    // deactivates it if it is active, and asks for a save point.
    void enterBackground();
    void exiting();

    // One frame: background results, clock, loading, and drawing unless `draw` is false. Nothing
    // advances while deactivated.
    void frame(double seconds, bool draw = true);

    // Shows the debug console above everything; it then receives every log line.
    void attachDebugConsole();

    // The application's services, current from construction to destruction.
    Services& services() { return m_services; }
    engine::AppHost& host() { return m_host; }
    engine::Renderer& renderer() { return *m_renderer; }
    const std::shared_ptr<engine::Stage>& stage() const { return m_stage; }
    const std::shared_ptr<engine::AssetStore>& assets() const { return m_assets; }
    const std::shared_ptr<engine::AudioPlayer>& audio() const { return m_audio; }
    const std::shared_ptr<GUI>& root() const { return m_root; }
    // The CPU display list drawn above the stage: the preloader, and the debug console.
    engine::ClassicObject& classicRoot() { return *m_classic; }
    bool frameworkRunning() const { return m_frameworkRunning; }
    bool started() const { return m_started; }
    bool isIOS() const { return m_isIOS; }
    // Set once the exit notice went out; the loop that drives the frames stops then.
    bool quitRequested() const { return m_quit; }

    std::string installFolder;
    double assetScaleFactor;

protected:
    // The stage and the CPU list drawn in the stage area, and bars around it.
    void drawFrame();

    // Made before the application's parts and let go after them: it exists before anything logs
    // or reads it, and stays current until the last part is gone.
    Services m_services;
    Services::Current m_currentServices {m_services};
    engine::AppHost& m_host;
    std::unique_ptr<engine::Renderer> m_renderer;
    engine::ClassicPainter m_classicPainter;
    std::shared_ptr<engine::Stage> m_stage;
    std::shared_ptr<engine::AudioPlayer> m_audio;
    std::shared_ptr<engine::AssetStore> m_assets;
    std::shared_ptr<engine::ClassicObject> m_classic;
    std::shared_ptr<GUI> m_root;
    std::shared_ptr<DebugConsole> m_debug;
    SDL_Rect m_stageArea{0, 0, 0, 0};
    bool m_started = false;
    bool m_frameworkRunning = false;
    bool m_rendering = true;
    bool m_isIOS = false;
    bool m_quit = false;
    bool m_useMipmaps;
};

} // namespace glimmet
