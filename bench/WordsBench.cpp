// Benchmark: the board solver on full 15x10 grids of the game's letter distribution and default
// rules, per language; and reading each baked word list, with the memory its edges take.
#include "core/BoardSolver.hpp"
#include "core/ConfigSettings.hpp"
#include "core/LevelConfig.hpp"
#include "core/SettingValue.hpp"
#include "core/WordList.hpp"
#include "game/preloader/FileParser.hpp"
#include "spelling/HunspellChecker.hpp"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace glimmet;

namespace {

// A benchmark's argument is an index into this list, from 0 for en_US to 4 for es_ES; a language
// added here is registered with both benchmarks.
const char* const LANGUAGES[] = {"en_US", "en_GB", "fr_FR", "de_DE", "es_ES"};
// Several boards, so that the figure does not hang on one lucky or poor grid.
constexpr int GRIDS = 16;

// Read as binary, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string.
std::string listBytes(const std::string& language)
{
    const std::string path
        = FileParser::parse("_assets/dictionaries/") + spelling::HunspellChecker::files(language).wordList;
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Read on the first call and kept for the whole run, so callers may hold the reference. The map
// owns its strings and needs nothing from the XML document, which is gone by then.
const std::map<std::string, std::string>& settings()
{
    static const auto read = [] {
        pugi::xml_document document;
        document.load_file(FileParser::parse("_assets/config.xml").c_str());
        return core::ConfigSettings::read(document.document_element());
    }();
    return read;
}

core::GameSession::Setup randomGrid(std::uint64_t seed)
{
    core::GameSession::Setup setup;
    // Defaults are looked up by id; one that the config lacks is answered with a null JSON value.
    setup.levelConfig = core::LevelConfig::defaults([](const std::string& id) {
        const auto found = settings().find(id);
        return found == settings().end() ? nlohmann::json() : core::SettingValue::read(found->second);
    });
    // at() throws when the config has no letter distribution, so no grid is made without one.
    setup.bag = core::LetterBag::fromList(settings().at("letter-distribution"));
    setup.seed = seed;
    return setup;
}

void BM_SolveFullGrid(benchmark::State& state)
{
    const std::string language = LANGUAGES[state.range(0)];
    state.SetLabel(language);
    const auto parsed = core::WordList::parse(listBytes(language));
    if (!parsed.ok()) {
        state.SkipWithError(parsed.error.c_str());
        return;
    }
    std::vector<std::unique_ptr<core::GameSession>> grids;
    // Seeds 1 to 16 for each language, so all languages start from the same setups.
    for (int seed = 1; seed <= GRIDS; ++seed)
        grids.push_back(std::make_unique<core::GameSession>(randomGrid(static_cast<std::uint64_t>(seed))));
    std::size_t next = 0;
    double found = 0;
    for (auto _ : state) {
        // Takes the grids in turn: with 16 of them, the 17th iteration solves the first again.
        const auto words = core::BoardSolver::solve(*grids[next++ % grids.size()], parsed.list);
        found += static_cast<double>(words.size());
        benchmark::DoNotOptimize(words.data());
    }
    // Averaged over the iterations: the words found per grid.
    state.counters["words"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
// DenseRange includes its upper end, hence the minus one.
BENCHMARK(BM_SolveFullGrid)->DenseRange(0, std::size(LANGUAGES) - 1)->Unit(benchmark::kMillisecond);

void BM_LoadWordList(benchmark::State& state)
{
    const std::string language = LANGUAGES[state.range(0)];
    state.SetLabel(language);
    std::size_t bytes = 0;
    std::size_t words = 0;
    for (auto _ : state) {
        // The file is read inside the loop, so the time covers disk or page cache as well as
        // parsing.
        const auto parsed = core::WordList::parse(listBytes(language));
        bytes = parsed.list.bytes();
        benchmark::DoNotOptimize(parsed.list.root());
    }
    // Listing the words is left until after the loop, so it adds nothing to the load time.
    words = core::WordList::parse(listBytes(language)).list.words().size();
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_LoadWordList)->DenseRange(0, std::size(LANGUAGES) - 1)->Unit(benchmark::kMillisecond);

} // namespace
