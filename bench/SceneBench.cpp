// Benchmark: a frame of the game's own items on the baked art: 150 tiles with glyphs and
// multiplier marks and 20 text fields, in a page's layers, through the batching renderer.
#include "engine/assets/AssetStore.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/preloader/FileParser.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

using namespace glimmet;

namespace {

// Builds a full game page on a software surface and holds what rendering it needs, so that the
// benchmark times only the render calls. build() has to succeed before the renderer and stage are
// used; the destructor takes everything down in reverse dependency order, also after a build that
// stopped halfway.
struct Scene {
    // The scene's own services, current while it lives.
    Services content;
    Services::Current current {content};
    // Owned, and freed by the destructor; null until build() creates them.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::shared_ptr<engine::AssetStore> store;
    std::unique_ptr<engine::Renderer> renderer;
    std::shared_ptr<engine::Stage> stage;

    // On failure returns false with the reason in error, and leaves what was already made to the
    // destructor.
    bool build(std::string& error)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_RGBA32);
        // A failed surface leaves sdl null too, so the one check below covers both.
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!sdl) {
            error = SDL_GetError();
            return false;
        }
        store = std::make_shared<engine::AssetStore>(sdl);
        store->enqueue(FileParser::parse("_assets/textures/"));
        store->enqueue(FileParser::parse("_assets/fonts/"));
        store->loadQueue([](double) {});
        // Each call loads a part of the queue; looping until it reports the end keeps loading out
        // of the measurement.
        while (!store->loadStep()) {
        }
        // Stands for the whole art folder, and the batching renderer needs this texture below.
        if (!store->getTexture("white")) {
            error = "baked assets not found beside the benchmark";
            return false;
        }
        services().assetStore = store;
        Assets::initPalettes();
        // The same 78 sets the tile size, image scale, font scales and tile spacing here; change
        // them together.
        services().gridInfo["tileSize"] = 78;
        services().imageScale = 78.0 / 110.0;
        services().styles = std::make_shared<Stylesheet>();
        services().styles->setFontScales(78);
        renderer = std::make_unique<engine::Renderer>(sdl);
        renderer->setWhiteTexture(store->getTexture("white"));

        stage = std::make_shared<engine::Stage>(1280, 800, 0xFFFFFF);
        auto page = std::make_shared<ViewItem>(0, 0);
        stage->addChild(page);
        // The layers are added before the tiles, which are given the page's layersId() to find
        // them.
        auto quads = page->addLayer("quads", 0, 0);
        page->addLayer("graphics", 0, 0);
        auto text = page->addLayer("text", 0, 0);
        for (int i = 0; i < 150; ++i) {
            // Fifteen columns by ten rows: tile 149 is at (1147, 712) with letter 19, multiplier 1
            // and colour 4. A third of the tiles, 50, get multiplier 2.
            auto tile = std::make_shared<Tile>(55 + 78 * (i % 15), 10 + 78 * (i / 15),
                                               nlohmann::json{{"layers", page->layersId()}, {"letter", i % 26},
                                                              {"multiplier", i % 3 == 0 ? 2 : 1}, {"colour", i % 5}});
            quads->addChild(tile);
        }
        const auto style = services().styles->getStyle("game", "text-center").toJson();
        // The strings differ, from "SCORE 0" to "SCORE 703", and the 200-wide boxes overlap as
        // they start 60 apart.
        for (int i = 0; i < 20; ++i)
            text->addChild(std::make_shared<QuickText>(40 + 60 * i, 700, "SCORE " + std::to_string(i * 37),
                                                        nlohmann::json{{"style", style}, {"width", 200}, {"height", 40}}));
        return true;
    }

    ~Scene()
    {
        // Display items and shared media go first, while the renderer and store still exist, then
        // the SDL renderer, and last the surface it draws into. The scene's services are members,
        // so they outlive this body.
        stage.reset();
        Assets::releaseMedia();
        renderer.reset();
        store.reset();
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

void BM_TileSceneFrame(benchmark::State& state)
{
    Scene scene;
    std::string error;
    if (!scene.build(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        scene.renderer->render(*scene.stage);
    state.counters["drawCallsPerFrame"] = scene.renderer->drawCalls();
    // kIsRate divides the frame count by the measured time.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TileSceneFrame)->Unit(benchmark::kMillisecond);

} // namespace
