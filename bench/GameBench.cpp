// Benchmarks of a running time-trial game, headless at 1280x800, on a new profile and on a
// well-played one (1,000 games, 100 time-trial scores, every challenge played):
// - frames: a full grid, a word submitted every half second (so a column is always falling and
//   the word bar always shows) and a notice banner every two and a half seconds; measured once as
//   the game's update and draw-list building alone, and once with the software rasteriser drawing
//   the pixels as well; with the renderer's calls per frame and the resident memory during the game
//   (with its anonymous part and what malloc holds in use, to tell heap from files);
// - word submission: from the release that submits a word to the end of the next frame (checks,
//   scoring, records, awards and the grid's update).
// Words are found with the game's own dictionary, so the memory figure holds no second one.
#include "engine/render/Renderer.hpp"
#include "game/Assets.hpp"
#include "game/GUI.hpp"
#include "game/Helper.hpp"
#include "game/OstrelMobile.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/game/PageGame.hpp"
#include "support/HeadlessGame.hpp"
#include "support/Samples.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
// The frames that a player's chain is on screen before the release that submits it: a quick player's fifth of a second.
constexpr int CHAIN_FRAMES = 12;
constexpr int WELL_PLAYED_GAMES = 1000;
constexpr int TIME_TRIAL_SCORES = 100;

enum Profile { NEW_PROFILE = 0, WELL_PLAYED = 1 };

double residentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident figure split, so that a change in it can be placed: the pages of no file (heaps,
// pictures, stacks), of which what malloc has handed out and not had back; the rest of the
// resident pages belong to the program's and its libraries' files.
void residentParts(benchmark::State& state)
{
    const std::string anonymous = "Anonymous:";
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);)
        if (line.starts_with(anonymous))
            state.counters["anonymousMB"] = std::stod(line.substr(anonymous.size())) / 1024.0;
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    state.counters["mallocInUseMB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
#endif
}

// The records of a long-time player: games and words in every mode, a full time-trial table and
// a top score in every challenge. Taken as already announced, as they would have been in play.
void playWell()
{
    auto& cookie = *services().cookie;
    for (const std::string& group : CookieManager::gameModes()) {
        cookie.saveUserGameData(group, "games", std::to_string(WELL_PLAYED_GAMES));
        cookie.saveUserGameData(group, "words", std::to_string(WELL_PLAYED_GAMES * 40));
        cookie.saveUserGameData(group, "letters", std::to_string(WELL_PLAYED_GAMES * 200));
    }
    json trials = json::array({""});
    for (int n = 0; n < TIME_TRIAL_SCORES; ++n)
        trials.push_back({{"score", 5000 - n * 10}, {"date", "2026-01-01"}});
    cookie.saveUserGameData("timetrial", "scores", trials);
    json story = json::array({""});
    for (int n = 1; n <= services().levels->getLevelCount(); ++n)
        story.push_back({{"score", 100000}, {"attempts", 3}});
    cookie.saveUserGameData("story", "scores", story);
    services().achievements->storeCompleteAchievements();
}

// The longest chain of neighbouring tiles, three to five letters, that the dictionary knows and
// that was not played yet; below the top row, which the word bar covers.
std::vector<core::Cell> findWord(const GridManager& grid, std::set<std::string>& used)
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
        if (word.size() >= 3 && word.size() > best.size() && !used.count(word) && services().spelling->checkWord(word)) {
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

void tileEvent(const char* method, json pos)
{
    Helper::stageEvent("tileEvent", {{"method", method}, {"pos", std::move(pos)}});
}

// The chain pressed, dragged, released and pressed again: the next release of its last tile submits it.
void prepareWord(const std::vector<core::Cell>& chain)
{
    tileEvent("press", position(chain.front()));
    json moves = json::array();
    for (std::size_t i = 1; i < chain.size(); ++i)
        moves.push_back(position(chain[i]));
    if (!moves.empty())
        tileEvent("move", std::move(moves));
    tileEvent("release", position(chain.back()));
    tileEvent("press", position(chain.back()));
}

void submitWord(const std::vector<core::Cell>& chain)
{
    tileEvent("release", position(chain.back()));
}

// The measured part of a submission, kept out of line so that a profiler can count it alone:
// valgrind --tool=callgrind --toggle-collect='*submitAndDraw*'.
__attribute__((noinline)) void submitAndDraw(const std::vector<core::Cell>& chain, OstrelMobile& app)
{
    submitWord(chain);
    app.frame(bench::HeadlessGame::FRAME);
}

// A time-trial game of that profile, past its countdown; null (with the reason given to the state) when it never started.
PageGame* startTimeTrial(benchmark::State& state, OstrelMobile& app, Profile profile)
{
    bool announced = false;
    bool counted = false;
    const auto pages = services().bus.subscribe("pageEvent", [&](CustomEvent& e) { announced |= e.method() == "change"; });
    const auto games = services().bus.subscribe("gameEvent", [&](CustomEvent& e) { counted |= e.method() == "countdownComplete"; });
    auto run = [&](long frames, const std::function<bool()>& until) { bench::HeadlessGame::run(app, frames, until); };
    app.resize(bench::HeadlessGame::WIDTH, bench::HeadlessGame::HEIGHT);
    run(3000, [&] { return announced; });
    services().cookie->createNewUser("Bench");
    if (profile == WELL_PLAYED)
        playWell();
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
        return nullptr;
    }
    return page;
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
    OstrelMobile app(game.host);
    game.prepare(app);
    PageGame* page = startTimeTrial(state, app, static_cast<Profile>(state.range(1)));
    if (!page)
        return;
    app.renderer().setSubmitting(rasterise);
    std::set<std::string> used;
    bench::Samples frames;
    long frame = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        std::vector<core::Cell> chain;
        if (frame % WORD_EVERY == 0) {
            state.PauseTiming();
            chain = findWord(*page->grid(), used);
            state.ResumeTiming();
        }
        bench::timed(frames, [&] {
            if (!chain.empty()) {
                prepareWord(chain);
                submitWord(chain);
            }
            if (frame % BANNER_EVERY == 0)
                Helper::stageEvent("notificationEvent",
                                   {{"method", "add"}, {"info", {{"label", "BENCH"}, {"labelSub", "A BANNER"}, {"sound", ""}}}});
            app.frame(bench::HeadlessGame::FRAME);
        });
        drawCalls += app.renderer().drawCalls();
        ++frame;
    }
    frames.report(state, "frame_");
    state.counters["drawCallsPerFrame"] = drawCalls / static_cast<double>(std::max(1L, frame));
    state.counters["wordsPlayed"] = static_cast<double>(page->session()->words().size());
    state.counters["residentMB"] = residentMegabytes();
    residentParts(state);
    app.renderer().setSubmitting(true);
}
// 1800 frames are 30 seconds of the 180-second game, so the clock never ends it mid-measure.
BENCHMARK(BM_RunningGameFrame)
    ->ArgsProduct({{0, 1}, {NEW_PROFILE, WELL_PLAYED}})
    ->ArgNames({"rasterise", "wellPlayed"})
    ->Iterations(1800)
    ->Unit(benchmark::kMillisecond);

// One iteration is one word: found, then its chain pressed and shown for CHAIN_FRAMES frames untimed, then its
// submitting release and the frame after it timed, then half a second of frames for the grid to settle before the next.
void BM_WordSubmission(benchmark::State& state)
{
    bench::HeadlessGame game("submission-bench");
    std::string error;
    if (!game.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    OstrelMobile app(game.host);
    game.prepare(app);
    PageGame* page = startTimeTrial(state, app, static_cast<Profile>(state.range(0)));
    if (!page)
        return;
    app.renderer().setSubmitting(false);
    std::set<std::string> used;
    bench::Samples submissions;
    for (auto _ : state) {
        const auto chain = findWord(*page->grid(), used);
        if (chain.empty()) {
            state.SkipWithError("no word left on the grid");
            break;
        }
        prepareWord(chain);
        for (int n = 0; n < CHAIN_FRAMES; ++n)
            app.frame(bench::HeadlessGame::FRAME);
        const auto start = bench::Samples::Clock::now();
        submitAndDraw(chain, app);
        const auto elapsed = bench::Samples::Clock::now() - start;
        submissions.add(elapsed);
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        for (int n = 1; n < WORD_EVERY; ++n)
            app.frame(bench::HeadlessGame::FRAME);
    }
    submissions.report(state);
    state.counters["wordsPlayed"] = static_cast<double>(page->session()->words().size());
    app.renderer().setSubmitting(true);
}
// 200 words at one every 0.7 seconds (chain shown, release, half a second to settle) fit in the 180-second game.
BENCHMARK(BM_WordSubmission)
    ->Arg(NEW_PROFILE)
    ->Arg(WELL_PLAYED)
    ->ArgName("wellPlayed")
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
