// Benchmark: start-up headless with a window's frame pacing (real frame steps, a frame every
// 1/60 s, the rasteriser off as a GPU would take it, files handed over as fast as they are
// decoded), from the first resize to the first page's announcement. Reported as the time beyond
// what the player is meant to wait (the logo sequence and the preloader's two fixed waits), beside
// its floor measured in the same run: reading the bytes of the asset files and building the
// Hunspell dictionary, one after the other. Beside them, the asset store decoding every asset in
// one step.
#include "engine/animation/FrameClock.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "engine/render/Renderer.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/preloader/FileParser.hpp"
#include "support/HeadlessGame.hpp"
#include "support/Samples.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

using namespace glimmet;

namespace {

using Clock = bench::Samples::Clock;

// The waits after the logo that the preloader holds on purpose: after the last asset, and after the dictionary.
constexpr double FIXED_WAITS_SECONDS = 0.15 + 0.5;
constexpr const char* ASSET_PATHS[] = {"_assets/config.xml", "_assets/fonts/", "_assets/textures/", "_assets/music/", "_assets/sfx/"};

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Every byte of the game's asset files, undecoded.
void readAssetFiles()
{
    std::size_t bytes = 0;
    for (const char* path : ASSET_PATHS) {
        const std::filesystem::path root(FileParser::parse(path));
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(root)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else {
            files.push_back(root);
        }
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bytes += content.size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}

// The same files decoded by the asset store, all in one step.
void readAssetFolders(SDL_Renderer* renderer)
{
    engine::AssetStore store(renderer);
    store.setFilesPerStep(1000);
    for (const char* path : ASSET_PATHS)
        store.enqueue(FileParser::parse(path));
    store.loadQueue([](double) {});
    while (!store.loadStep()) {
    }
    benchmark::DoNotOptimize(store.getTexture("white"));
}

void buildDictionary()
{
    const std::string folder = FileParser::parse("_assets/dictionaries/en_US/");
    Hunspell checker((folder + "en_US_aff.aff").c_str(), (folder + "en_US_dic.dic").c_str());
    benchmark::DoNotOptimize(checker.spell(std::string("glimmer")));
}

void BM_StartupToFirstPage(benchmark::State& state)
{
    bench::Samples beyond;
    bench::Samples floor;
    bench::Samples frames;
    for (auto _ : state) {
        bench::HeadlessGame game("startup-bench");
        std::string error;
        if (!game.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::optional<Clock::time_point> logoDone;
        std::optional<Clock::time_point> firstPage;
        {
            OstrelMobile app(game.host);
            game.prepare(app);
            app.renderer().setSubmitting(false);
            app.assets()->setPaced(false);
            const auto preload = services().bus.subscribe(events::PRELOAD, [&](CustomEvent& e) {
                if (e.method() == events::method::LOAD_ASSETS && !logoDone)
                    logoDone = Clock::now();
            });
            const auto pages = services().bus.subscribe(events::PAGE, [&](CustomEvent& e) {
                if (e.method() == events::method::CHANGE && !firstPage)
                    firstPage = Clock::now();
            });
            engine::FrameClock clock(false);
            app.resize(bench::HeadlessGame::WIDTH, bench::HeadlessGame::HEIGHT);
            auto next = Clock::now();
            for (int frame = 0; frame < 3000 && !firstPage; ++frame) {
                bench::timed(frames, [&] { app.frame(clock.tick()); });
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
            services().bus.unsubscribe(preload);
            services().bus.unsubscribe(pages);
            engine::TaskQueue::main().waitIdle();
        }
        if (!logoDone || !firstPage) {
            state.SkipWithError("the first page was never announced");
            return;
        }
        beyond.add(std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(millisecondsBetween(*logoDone, *firstPage) - FIXED_WAITS_SECONDS * 1000)));

        bench::timed(floor, [&] {
            readAssetFiles();
            buildDictionary();
        });
    }
    state.counters["beyond_waits_ms"] = beyond.percentile(50) / 1000;
    state.counters["floor_ms"] = floor.percentile(50) / 1000;
    state.counters["ratio_to_floor"] = beyond.percentile(50) / std::max(1.0, floor.percentile(50));
    frames.report(state, "frame_");
}
BENCHMARK(BM_StartupToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadAssetFolders(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state)
        readAssetFolders(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ReadAssetFolders)->Unit(benchmark::kMillisecond);

void BM_BuildDictionary(benchmark::State& state)
{
    for (auto _ : state)
        buildDictionary();
}
BENCHMARK(BM_BuildDictionary)->Unit(benchmark::kMillisecond);

} // namespace
