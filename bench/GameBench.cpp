// Benchmark: frames of a running time-trial game, headless at 1280x800: a full grid, a word
// submitted every half second (so a column is always falling and the word bar always shows) and
// a notice banner every two and a half seconds. Measured once as the game's update and draw-list
// building alone, and once with the software rasteriser drawing the pixels as well; with the
// renderer's calls per frame and the resident memory during the game.
#include "engine/render/Renderer.hpp"
#include "game/Assets.hpp"
#include "game/GUI.hpp"
#include "game/Helper.hpp"
#include "game/OstrelMobile.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/game/PageGame.hpp"
#include "game/preloader/FileParser.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace glimmet;
using nlohmann::json;

namespace {

constexpr int WORD_EVERY = 30;
constexpr int BANNER_EVERY = 150;

double residentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The longest chain of neighbouring tiles, three to five letters, that the dictionary knows and
// that was not played yet; below the top row, which the word bar covers.
std::vector<core::Cell> findWord(const GridManager& grid, Hunspell& speller, std::set<std::string>& used)
{
    std::vector<core::Cell> best;
    std::vector<core::Cell> chain;
    std::string bestWord;
    auto letterAt = [&](core::Cell c) -> int {
        if (c.column < 0 || c.row < 1 || c.column >= grid.columns() || c.row >= grid.rowsDisplay())
            return -1;
        const auto* tile = grid.getTileDetails(c.column, c.row);
        return tile && tile->letter >= 0 && tile->letter < 26 ? tile->letter : -1;
    };
    std::function<void(std::string&)> grow = [&](std::string& word) {
        if (word.size() >= 3 && word.size() > best.size() && !used.count(word) && speller.spell(word)) {
            best = chain;
            bestWord = word;
        }
        if (word.size() == 5)
            return;
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                const core::Cell next{chain.back().column + dc, chain.back().row + dr};
                const int letter = letterAt(next);
                if (letter < 0 || std::find(chain.begin(), chain.end(), next) != chain.end())
                    continue;
                chain.push_back(next);
                word.push_back(static_cast<char>('a' + letter));
                grow(word);
                word.pop_back();
                chain.pop_back();
            }
    };
    for (int c = 0; c < grid.columns(); ++c)
        for (int r = 1; r < grid.rowsDisplay(); ++r)
            if (const int letter = letterAt({c, r}); letter >= 0) {
                chain = {{c, r}};
                std::string word(1, static_cast<char>('a' + letter));
                grow(word);
            }
    used.insert(bestWord);
    return best;
}

json position(core::Cell c)
{
    return {{"column", c.column}, {"row", c.row}};
}

void submit(const std::vector<core::Cell>& chain)
{
    if (chain.empty())
        return;
    Helper::stageEvent("tileEvent", {{"method", "press"}, {"pos", position(chain.front())}});
    json moves = json::array();
    for (std::size_t i = 1; i < chain.size(); ++i)
        moves.push_back(position(chain[i]));
    if (!moves.empty())
        Helper::stageEvent("tileEvent", {{"method", "move"}, {"pos", moves}});
    Helper::stageEvent("tileEvent", {{"method", "release"}, {"pos", position(chain.back())}});
    Helper::stageEvent("tileEvent", {{"method", "press"}, {"pos", position(chain.back())}});
    Helper::stageEvent("tileEvent", {{"method", "release"}, {"pos", position(chain.back())}});
}

void BM_RunningGameFrame(benchmark::State& state)
{
    const bool rasterise = state.range(0) != 0;
    bench::HeadlessGame game("game-bench");
    std::string error;
    if (!game.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string dictionary = FileParser::parse("_assets/dictionaries/en_US/");
    Hunspell speller((dictionary + "en_US_aff.aff").c_str(), (dictionary + "en_US_dic.dic").c_str());
    {
        OstrelMobile app(game.host);
        game.prepare(app);
        bool announced = false;
        bool counted = false;
        const auto pages = services().bus.subscribe("pageEvent", [&](CustomEvent& e) { announced |= e.method() == "change"; });
        const auto games = services().bus.subscribe("gameEvent", [&](CustomEvent& e) { counted |= e.method() == "countdownComplete"; });
        auto run = [&](long frames, const std::function<bool()>& until) { bench::HeadlessGame::run(app, frames, until); };
        app.resize(bench::HeadlessGame::WIDTH, bench::HeadlessGame::HEIGHT);
        run(3000, [&] { return announced; });
        services().cookie->createNewUser("Bench");
        Helper::stageEvent("pageEvent", {{"method", "change"}, {"page", "play-timetrial"}});
        run(120, [] { return false; });
        Helper::stageEvent("genericButtonEvent", {{"method", "click"}, {"action", "play"}});
        run(1200, [&] { return counted; });
        run(60, [] { return false; });
        services().bus.unsubscribe(pages);
        services().bus.unsubscribe(games);
        auto* page = app.root() ? dynamic_cast<PageGame*>(app.root()->currentPage().get()) : nullptr;
        if (!counted || !page || !page->grid()) {
            state.SkipWithError("the time-trial game never started");
            return;
        }
        app.renderer().setSubmitting(rasterise);
        std::set<std::string> used;
        long frame = 0;
        double drawCalls = 0;
        for (auto _ : state) {
            if (frame % WORD_EVERY == 0) {
                state.PauseTiming();
                const auto chain = findWord(*page->grid(), speller, used);
                state.ResumeTiming();
                submit(chain);
            }
            if (frame % BANNER_EVERY == 0)
                Helper::stageEvent("notificationEvent",
                                   {{"method", "add"}, {"info", {{"label", "BENCH"}, {"labelSub", "A BANNER"}, {"sound", ""}}}});
            app.frame(bench::HeadlessGame::FRAME);
            drawCalls += app.renderer().drawCalls();
            ++frame;
        }
        state.counters["drawCallsPerFrame"] = drawCalls / static_cast<double>(std::max(1L, frame));
        state.counters["wordsPlayed"] = static_cast<double>(page->session()->words().size());
        state.counters["residentMB"] = residentMegabytes();
        app.renderer().setSubmitting(true);
    }
}
// 1800 frames are 30 seconds of the 180-second game, so the clock never ends it mid-measure.
BENCHMARK(BM_RunningGameFrame)->Arg(0)->Arg(1)->ArgName("rasterise")->Iterations(1800)->Unit(benchmark::kMillisecond);

} // namespace
