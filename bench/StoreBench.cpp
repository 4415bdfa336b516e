// Benchmarks of a save point on a well-played profile (1,000 games in every mode, 100 time-trial
// scores, every challenge scored, letter counts and best words): what the main thread pays, the
// tree serialised and handed to the store's worker, beside what the worker pays for the atomic
// write with its fsyncs, which no frame waits for.
#include "engine/storage/AtomicFile.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace glimmet;
using nlohmann::json;

namespace {

constexpr int WELL_PLAYED_GAMES = 1000;
constexpr int TIME_TRIAL_SCORES = 100;
constexpr int CHALLENGES = 60;

json wellPlayedProfile()
{
    json letters = json::object();
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters[std::string(1, letter)] = std::to_string(WELL_PLAYED_GAMES * 8);
    json mode = {{"games", std::to_string(WELL_PLAYED_GAMES)},
                 {"words", std::to_string(WELL_PLAYED_GAMES * 40)},
                 {"letters", std::to_string(WELL_PLAYED_GAMES * 200)},
                 {"letter-counts", letters},
                 {"word-long", {{"word", "extraordinary"}, {"value", 980}}},
                 {"word-best", {{"word", "quizzically"}, {"value", 1450}}}};
    for (int length = 3; length <= 12; ++length)
        mode["words-ln-" + std::to_string(length)] = std::to_string(WELL_PLAYED_GAMES * 4);
    json trials = json::array({""});
    for (int n = 0; n < TIME_TRIAL_SCORES; ++n)
        trials.push_back({{"score", 5000 - n * 10}, {"date", "Thu Jan 1 12:00:00 GMT+0000 2026"}});
    json story = json::array({""});
    for (int n = 1; n <= CHALLENGES; ++n)
        story.push_back({{"score", 100000}, {"attempts", 3}});
    json records = json::object();
    for (const char* group : {"story", "timetrial", "tournament", "all"})
        records[group] = mode;
    records["timetrial"]["scores"] = trials;
    records["story"]["scores"] = story;
    json keywords = json::array();
    for (int n = 0; n < 50; ++n)
        keywords.push_back({{"hash", std::string(32, static_cast<char>('a' + n % 26))}, {"word", "keyword" + std::to_string(n)}});
    return {{"name", "bench"}, {"accessID", std::string(36, 'A')}, {"palette", "0"}, {"sfx", "1"}, {"music", "1"},
            {"language", "en_US"}, {"date", "Thu Jan 1 12:00:00 GMT+0000 2026"}, {"keywords", keywords}, {"records", records}};
}

class SaveFolder {
public:
    SaveFolder() : path(std::filesystem::temp_directory_path() / ("glimmet-store-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// What a save point costs the frame that asks for it. Saves come faster than the disk takes them,
// so most wait behind a write as its newest image: the cost of a burst of save points.
void BM_SavePointOnTheMainThread(benchmark::State& state)
{
    SaveFolder folder;
    Services game;
    const Services::Current current(game);
    game.dataFolder = folder.path;
    CookieManager cookie("glimmet");
    cookie.saveData("users", json::array({wellPlayedProfile()}));
    cookie.saveData("userID", "0");
    cookie.saveData("tutorial", "1");
    for (auto _ : state)
        benchmark::DoNotOptimize(cookie.save());
    cookie.waitForSaves();
    state.counters["storeBytes"] = static_cast<double>(std::filesystem::file_size(folder.path / "glimmet.json"));
}
BENCHMARK(BM_SavePointOnTheMainThread)->Unit(benchmark::kMicrosecond);

// What the worker pays for one write: a temporary file of its own, fsync, rename and the folder's fsync.
void BM_StoreWriteOnTheWorker(benchmark::State& state)
{
    SaveFolder folder;
    const std::string bytes = json{{"users", json::array({wellPlayedProfile()})}, {"userID", "0"}, {"tutorial", "1"}}.dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::AtomicFile::write(folder.path / "glimmet.json", bytes).ok);
    state.counters["storeBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_StoreWriteOnTheWorker)->Unit(benchmark::kMillisecond);

} // namespace
