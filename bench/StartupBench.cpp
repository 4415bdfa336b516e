// Benchmark: start-up headless, from the first resize to the first page's announcement, beside
// its two heavy parts alone: reading the asset folders and building the Hunspell dictionary.
#include "engine/app/AppHost.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "game/Helper.hpp"
#include "game/OstrelMobile.hpp"
#include "game/data/CookieManager.hpp"
#include "game/preloader/FileParser.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <filesystem>

using namespace glimmet;

namespace {

void BM_StartupToFirstPage(benchmark::State& state)
{
    const auto saveDir = std::filesystem::temp_directory_path() / "glimmet-startup-bench";
    long frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        CookieManager::dataFolder = saveDir;
        engine::AppHost host;
        std::string error;
        if (!host.open({1280, 800, true, "bench"}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool announced = false;
        {
            OstrelMobile app(host);
            const auto id = Helper::bus().subscribe("pageEvent", [&](CustomEvent& e) { announced |= e.method() == "change"; });
            app.resize(1280, 800);
            for (frames = 0; !announced && frames < 3000; ++frames) {
                engine::TaskQueue::main().waitIdle();
                app.frame(1.0 / 60.0);
            }
            Helper::bus().unsubscribe(id);
        }
        if (!announced)
            state.SkipWithError("the first page was never announced");
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(saveDir);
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
