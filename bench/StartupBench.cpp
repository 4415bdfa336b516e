// Benchmark: start-up headless, from the first resize to the first page's announcement, beside
// its two heavy parts alone: reading the asset folders and building the Hunspell dictionary.
#include "engine/assets/AssetStore.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/preloader/FileParser.hpp"
#include "support/HeadlessGame.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

using namespace glimmet;

namespace {

void BM_StartupToFirstPage(benchmark::State& state)
{
    long frames = 0;
    for (auto _ : state) {
        bench::HeadlessGame game("startup-bench");
        std::string error;
        if (!game.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool announced = false;
        {
            OstrelMobile app(game.host);
        game.prepare(app);
            const auto id = services().bus.subscribe("pageEvent", [&](CustomEvent& e) { announced |= e.method() == "change"; });
            app.resize(bench::HeadlessGame::WIDTH, bench::HeadlessGame::HEIGHT);
            frames = bench::HeadlessGame::run(app, 3000, [&] { return announced; });
            services().bus.unsubscribe(id);
        }
        if (!announced)
            state.SkipWithError("the first page was never announced");
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StartupToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadAssetFolders(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        engine::AssetStore store(renderer);
        store.setFilesPerStep(1000);
        for (const char* path : {"_assets/config.xml", "_assets/fonts/", "_assets/textures/", "_assets/music/", "_assets/sfx/"})
            store.enqueue(FileParser::parse(path));
        store.loadQueue([](double) {});
        while (!store.loadStep()) {
        }
        benchmark::DoNotOptimize(store.getTexture("white"));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ReadAssetFolders)->Unit(benchmark::kMillisecond);

void BM_BuildDictionary(benchmark::State& state)
{
    const std::string folder = FileParser::parse("_assets/dictionaries/en_US/");
    for (auto _ : state) {
        Hunspell checker((folder + "en_US_aff.aff").c_str(), (folder + "en_US_dic.dic").c_str());
        benchmark::DoNotOptimize(checker.spell(std::string("glimmer")));
    }
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

} // namespace
