// Tests of the game page: statistics from announced words, the clock, pause and resume, replay,
// the app leaving during the count-in, records at game start, buttons and back key, tear-down.
#include "game/Services.hpp"
#include "game/gui/pages/game/PageGame.hpp"

#include "game/data/CookieManager.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/game/GamePageFixture.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/game/LevelCountdown.hpp"
#include "game/gui/pages/game/ScoreBoard.hpp"
#include "game/gui/pages/game/TouchManager.hpp"
#include "game/templates/Overlay.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace glimmet {
namespace {

using nlohmann::json;

// Twelve seconds keep a full game short and still start above ten, so the warning at ten falls on
// the second tick and not at the very start.
const json RULES = {{"colours", 5},        {"minWordLength", 2}, {"maxWordLength", 6}, {"diagonals", false},
                    {"wordRepeat", true},  {"multipliers", true}, {"time", 12}};

// A mode page in miniature: fixed rules and plain panels that keep the settings they were made with.
class ProbePage : public PageGame {
public:
    using PageGame::PageGame;
    // Read through setLevelConfig, so a test that wants other rules must set them before the page
    // goes on the stage, as showProbe does.
    json rules = RULES;
    std::vector<json> infoSettings;
    std::vector<json> resultSettings;

protected:
    void setLevelConfig() override { m_levelConfig = rules; }
    std::optional<PanelData> getInfoPanelData(bool paused) override
    {
        // The factory notes the settings as they reach the panel: the title given here joined with
        // what the page adds, such as paused, delay and size. It captures this, so it must not be
        // called after the page is gone.
        return PanelData{[this](float x, float y, const json& settings) {
                             infoSettings.push_back(settings);
                             return std::make_shared<Overlay>(x, y, settings);
                         },
                         {{"title", paused ? "PAUSED" : "READY"}}};
    }
    std::optional<PanelData> getResultsPanelData() override
    {
        // Gives no settings of its own, so what is noted here comes from the page, among it the
        // panel's size and the statistics.
        return PanelData{[this](float x, float y, const json& settings) {
            resultSettings.push_back(settings);
            return std::make_shared<Overlay>(x, y, settings);
        }};
    }
};

class PageGameTest : public testing::GamePageFixture {
protected:
    std::shared_ptr<ProbePage> showProbe(json rules = RULES)
    {
        config = {{"width", STAGE_W}, {"height", STAGE_H}};
        // Takes an earlier page off the stage first, so that two pages never answer the same
        // events when a test shows several in turn.
        if (game && game->parent())
            game->removeFromParent();
        auto page = std::make_shared<ProbePage>(0, 0, config);
        page->rules = std::move(rules);
        // Set before the page is staged, because ticksPlayed works through this pointer. The rules
        // are replaced above for a like reason: they must be in place when the page builds.
        game = page;
        stage->addChild(page);
        return page;
    }

    // Frames until the clock has ticked that many times, or the game is over.
    int ticksPlayed(int ticks)
    {
        // A tick is seen as a change of the time on the score board. At most 120 frames, two
        // seconds, are spent on one, so a clock that stands still gives a failed expectation and
        // not an endless loop. A finished game ends the loop early through clockRunning.
        for (int i = 0; i < ticks && game->clockRunning(); ++i) {
            const int time = game->scoreBoard()->time();
            for (int frame = 0; frame < 120 && game->scoreBoard()->time() == time; ++frame)
                advance(1.0 / 60);
        }
        return game->scoreBoard()->time();
    }

    json config;
};

TEST_F(PageGameTest, DefaultsOfTheGamePageAreFilledOnlyWhereNothingWasGiven)
{
    auto page = show<PageGame>({{"music", "menu"}});
    EXPECT_EQ(page->config["gameType"], "none");
    EXPECT_EQ(page->config["startWithDummyLetters"], true);
    EXPECT_EQ(page->config["extraWords"], json::array());
    EXPECT_EQ(page->config["music"], "menu");
    // Shown without a setting, the page falls back to its own music, whereas the value given above
    // was left alone.
    EXPECT_EQ(show<PageGame>()->config["music"], "game");
    // Without panels of its own the plain page shows none.
    EXPECT_EQ(page->info(), nullptr);
}

TEST_F(PageGameTest, BuildPlacesTheGridMasksBarsAndInfoPanel)
{
    auto page = showProbe();
    ASSERT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->gridX(), BORDER_X);
    EXPECT_EQ(page->gridY(), BORDER_Y);
    ASSERT_EQ(page->masks().size(), 4u);
    // Top, bottom, left and right, as x, y, width and height. Each strip runs the full length of
    // its side, so they overlap in the corners and leave no gap there.
    const float expected[4][4] = {{0, 0, STAGE_W, BORDER_Y}, {0, STAGE_H - BORDER_Y, STAGE_W, BORDER_Y},
                                  {0, 0, BORDER_X, STAGE_H}, {STAGE_W - BORDER_X, 0, BORDER_X, STAGE_H}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& mask = *page->masks()[i];
        EXPECT_EQ(mask.x(), expected[i][0]);
        EXPECT_EQ(mask.y(), expected[i][1]);
        EXPECT_EQ(mask.width(), expected[i][2]);
        EXPECT_EQ(mask.height(), expected[i][3]);
        EXPECT_EQ(mask.parent(), page->layers->at("border").get());
    }
    for (const char* name : {"quads-overlay", "graphics-overlay", "text-overlay"})
        EXPECT_EQ(page->layers->at(name)->parent(), page->layers->at("items").get()) << name;
    // The second set of layers reuses the usual names: quads stands for quads-overlay, so an item
    // built with it lands on the overlay without knowing so. The interface layer is shared by both
    // sets.
    auto secondary = ViewItem::layerMap(page->layersSecondary());
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->at("quads"), page->layers->at("quads-overlay"));
    EXPECT_EQ(secondary->at("interface"), page->layers->at("interface"));

    EXPECT_EQ(page->scoreBoard()->x(), TILE + BORDER_X);
    EXPECT_EQ(page->scoreBoard()->time(), 12);
    ASSERT_EQ(page->infoSettings.size(), 1u);
    const json& info = page->infoSettings[0];
    EXPECT_EQ(info["title"], "READY");
    EXPECT_EQ(info["paused"], false);
    // Only the panel of a newly opened page waits; the pause and replay tests below expect 0.
    EXPECT_EQ(info["delay"], PageGame::INFO_PANEL_DELAY);
    EXPECT_EQ(info["width"], 3 * TILE);
    EXPECT_EQ(info["height"], 6 * TILE);
    EXPECT_FALSE(info.contains("stats"));
    EXPECT_EQ(page->info()->x(), (STAGE_W - 3 * TILE) / 2);
    // The page counts as paused from the moment it is built until the countdown has ended.
    EXPECT_TRUE(page->isPaused());
}

TEST_F(PageGameTest, AFixedGridIsCentredOnTheStage)
{
    // Built by hand and not through showProbe, because the grid data must be parsed before the
    // page is staged and places its grid.
    auto page = std::make_shared<ProbePage>(0, 0, json{{"width", STAGE_W}, {"height", STAGE_H}});
    // Data that cannot be read is refused and leaves no grid data behind, so the valid string
    // after it starts from an empty state.
    EXPECT_FALSE(page->parseGridData("not a grid"));
    EXPECT_FALSE(page->gridData().has_value());
    // Two columns of three tiles.
    ASSERT_TRUE(page->parseGridData("4:0:19*012*111,1:17:19*340*121"));
    game = page;
    stage->addChild(page);
    // The position follows from the size of the given grid, 2 by 3 tiles, and no longer from the
    // fixed border.
    EXPECT_EQ(page->gridX(), (STAGE_W - 2 * TILE) / 2);
    EXPECT_EQ(page->gridY(), (STAGE_H - 3 * TILE) / 2);
    EXPECT_EQ(page->grid()->columns(), 2);
}

TEST_F(PageGameTest, StatisticsAreTheSessionsWithItsScoreAndCorrectWordsAddedWhenRead)
{
    auto page = showProbe();
    playUntilRunning();
    // Words of two and three tiles, which give the 2 words and 5 letters checked below.
    playWord({{0, 2}, {1, 2}});
    playWord({{2, 2}, {3, 2}, {3, 1}});
    const json stats = page->gameStatistics();
    EXPECT_EQ(stats, page->session()->gameStatistics());
    EXPECT_EQ(stats["words"], 2);
    EXPECT_EQ(stats["letters"], 5);
    EXPECT_FALSE(stats.contains("score")) << "score and wordlist are added only when the record is read";

    // Reading the record is what adds the score and the word list, so the plain statistics above
    // lack them.
    const json full = page->statistics();
    EXPECT_GT(full["score"], 0);
    // Session, score board and record must agree: the board is fed by events and could drift from
    // the session if one were lost or counted twice.
    EXPECT_EQ(full["score"], page->session()->score());
    EXPECT_EQ(full["score"], page->scoreBoard()->score());
    EXPECT_EQ(full["wordlist"], json(page->session()->correctWords()));
    EXPECT_EQ(page->getFullScoreData(), page->session()->wordData());
}

// Tick n leaves 12 - n seconds. Tick 2 leaves 10 and brings the warning, ticks 3 to 11 leave 9 to
// 1 and sound, and tick 12 leaves 0 and ends the game without a tick sound.
TEST_F(PageGameTest, AGameEndsOnItsLastTickWithHurryUpAtTenAndTicksBelow)
{
    auto page = showProbe();
    playUntilRunning();
    const auto before = soundsPlayed().size();
    std::vector<int> hurryTicks;
    std::vector<int> soundTicks;
    for (int tick = 1; tick <= 12; ++tick) {
        const auto noticesBefore = notices->size();
        const auto soundsBefore = soundsPlayed().size();
        ticksPlayed(1);
        // Looks only at the notices that came during this tick, so a hit can be put down to it.
        // Those without a sound read as an empty text and are passed over.
        for (auto i = noticesBefore; i < notices->size(); ++i)
            if ((*notices)[i]["info"].value("sound", "") == "HurryUp")
                hurryTicks.push_back(tick);
        for (auto i = soundsBefore; i < soundsPlayed().size(); ++i)
            if (soundsPlayed()[i].id == "Tick")
                soundTicks.push_back(tick);
        if (tick < 12) {
            EXPECT_FALSE(page->isPaused()) << "tick " << tick;
        }
    }
    EXPECT_EQ(hurryTicks, std::vector<int>{2});
    EXPECT_EQ(soundTicks, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_GT(soundsPlayed().size(), before);
    EXPECT_TRUE(page->isPaused());
    EXPECT_FALSE(page->clockRunning());
    EXPECT_EQ(page->scoreBoard()->time(), 0);
    // The touch manager goes with the end of the game, so no more words can be traced under the
    // results.
    EXPECT_EQ(page->toucher(), nullptr);
    ASSERT_EQ(page->resultSettings.size(), 1u);
    EXPECT_EQ(page->resultSettings[0]["width"], 5 * TILE);
    // A game without a single word still gets its results panel, with a score of 0.
    EXPECT_EQ(page->resultSettings[0]["stats"]["score"], 0);

    // The warning is also the last notice of the game: nothing is announced after it, not even at
    // the end.
    const json hurry = (*notices)[notices->size() - 1]["info"];
    EXPECT_EQ(hurry["label"], "HURRY UP!");
    EXPECT_EQ(hurry["labelSub"], "ONLY 10 SECONDS LEFT");
    EXPECT_EQ(hurry["toFront"], true);
}

TEST_F(PageGameTest, PauseDoesNothingBeforeTheGameRuns)
{
    auto page = showProbe();
    const auto info = page->info();
    click("pause");
    // Compares pointers, so a panel replaced by an equal one would fail too.
    EXPECT_EQ(page->info(), info) << "during the information panel";
    click("play");
    ASSERT_NE(page->countdown(), nullptr);
    run(1);
    click("pause");
    EXPECT_EQ(page->info(), nullptr) << "during the countdown";
    // Still just the first panel: the click during the countdown has not asked for another.
    EXPECT_EQ(page->infoSettings.size(), 1u);
    EXPECT_FALSE(page->clockRunning());
}

TEST_F(PageGameTest, PauseShowsTheStatisticsSoFarAndResumeRunsAFreshSecond)
{
    auto page = showProbe();
    playUntilRunning();
    ASSERT_NE(page->toucher(), nullptr);
    playWord({{0, 2}, {1, 2}});
    // Uses up half of the running second, which the resume must not carry over.
    run(0.5);
    click("pause");
    EXPECT_TRUE(page->isPaused());
    EXPECT_FALSE(page->clockRunning());
    EXPECT_EQ(page->toucher(), nullptr);
    ASSERT_EQ(page->infoSettings.size(), 2u);
    EXPECT_EQ(page->infoSettings[1]["paused"], true);
    EXPECT_EQ(page->infoSettings[1]["delay"], 0);
    EXPECT_EQ(page->infoSettings[1]["stats"]["words"], 1);
    run(3);
    // Three seconds on the pause panel cost no playing time.
    EXPECT_EQ(page->scoreBoard()->time(), 12);

    click("resume");
    EXPECT_FALSE(page->isPaused());
    EXPECT_EQ(page->info(), nullptr);
    EXPECT_NE(page->toucher(), nullptr);
    // Had the half second before the pause counted, the clock would be at 1.4 s here and have
    // ticked. It starts a new second instead, which the next 0.2 s complete at 1.1 s.
    run(0.9);
    EXPECT_EQ(page->scoreBoard()->time(), 12) << "the half second before the pause does not count";
    run(0.2);
    EXPECT_EQ(page->scoreBoard()->time(), 11);
}

TEST_F(PageGameTest, AppInTheBackgroundPausesARunningGameUntilThePlayerResumes)
{
    auto page = showProbe();
    playUntilRunning();
    page->appEventStateChange(false);
    EXPECT_TRUE(page->isPaused());
    // Coming back to the front does not start the game again; that takes the player's own click.
    // The countdown in the next test does go on by itself.
    page->appEventStateChange(true);
    run(2);
    EXPECT_TRUE(page->isPaused());
    EXPECT_EQ(page->scoreBoard()->time(), 12);
}

TEST_F(PageGameTest, AppInTheBackgroundDuringTheCountdownFreezesIt)
{
    auto page = showProbe();
    click("play");
    auto countdown = page->countdown();
    ASSERT_NE(countdown, nullptr);
    // Waits for the first number, as before it there is no count to freeze. The limit of 600
    // frames, ten seconds, keeps a countdown that never starts from hanging the test.
    for (int frame = 0; frame < 600 && !countdown->isActive(); ++frame)
        advance(1.0 / 60);
    ASSERT_TRUE(countdown->isActive());
    const int count = countdown->count();
    page->appEventStateChange(false);
    // Longer than the whole rest of the count, so a countdown that went on in the background would
    // be over by now.
    run(5);
    EXPECT_EQ(countdown->count(), count);
    EXPECT_TRUE(page->isPaused());
    page->appEventStateChange(true);
    // Just short of the full second that has to pass after the return before the next number.
    run(0.9);
    EXPECT_EQ(countdown->count(), count);
    // Enough for the numbers that remain, after which the game runs without any further click.
    run(5);
    EXPECT_FALSE(page->isPaused());
}

TEST_F(PageGameTest, ReplayResetsScoreAndTimeAndKeepsColoursAndMultipliers)
{
    auto page = showProbe();
    playUntilRunning();
    playWord({{0, 2}, {1, 2}});
    ticksPlayed(12);
    ASSERT_NE(page->results(), nullptr);
    ASSERT_GT(page->scoreBoard()->score(), 0);
    ASSERT_EQ(page->results()->config["stats"]["score"], page->scoreBoard()->score());
    run(2);
    // A copy, not a reference, because the replay changes the session's columns and there would be
    // nothing left to compare with.
    const auto before = page->session()->columns();

    click("retry");
    EXPECT_EQ(page->results(), nullptr);
    ASSERT_EQ(page->infoSettings.size(), 2u);
    // A replay goes back to the panel shown before a game, not the paused one, and without the
    // delay of a newly opened page.
    EXPECT_EQ(page->infoSettings[1]["paused"], false);
    EXPECT_EQ(page->infoSettings[1]["delay"], 0);
    EXPECT_EQ(page->scoreBoard()->score(), 0);
    EXPECT_EQ(page->scoreBoard()->time(), 12);
    run(2);
    const auto& after = page->session()->columns();
    ASSERT_EQ(after.size(), before.size());
    // Counts the changed letters and asks for at least one, since a fresh draw may give some tiles
    // the same letter again. Colours and multipliers must match on every tile.
    int newLetters = 0;
    for (std::size_t c = 0; c < after.size(); ++c)
        for (std::size_t r = 0; r < after[c].size(); ++r) {
            EXPECT_EQ(after[c][r].colour, before[c][r].colour);
            EXPECT_EQ(after[c][r].multiplier, before[c][r].multiplier);
            newLetters += after[c][r].letter != before[c][r].letter;
        }
    EXPECT_GT(newLetters, 0);

    playUntilRunning();
    // The session still held one word when the first game ended, so a 0 here shows that the start
    // of a game clears the counts.
    EXPECT_EQ(page->gameStatistics()["words"], 0) << "statistics start again with the game";
}

TEST_F(PageGameTest, TheFirstGridOfASeedIsTheSameWithMusicOnOrOffAndAnyPalette)
{
    // The page picks a music track as it is shown: once that pick came from the stream the
    // letters are drawn from, and the music setting changed the grid of a seed.
    std::optional<core::GridColumns> first;
    // Four rounds, music on and off with two palettes. The first one sets the grid that the other
    // three must repeat.
    for (const char* music : {"1", "0"})
        for (const int palette : {0, 1}) {
            SCOPED_TRACE(std::string("music ") + music + ", palette " + std::to_string(palette));
            // Seeded before the page exists, so that whatever it draws while being built and shown
            // starts from the same point in the stream.
            services().random.seed(7);
            auto log = recordSounds({"music-game-1", "music-game-2", "music-game-3", "music-game-4"});
            services().cookie->saveUserData("music", music);
            services().palettes->setPalette(palette);
            auto page = showProbe();
            run(2);
            // Shows that the rounds really differ: a track is played with the music on and none
            // with it off. Without this the grids could match simply because no track was ever
            // picked.
            EXPECT_EQ(log->played.empty(), std::string(music) == "0");
            const auto& grid = page->session()->columns();
            if (!first) {
                // Kept as a copy, since the page that owns this grid is replaced in the next
                // round.
                first = grid;
                continue;
            }
            // The sizes are asserted first, here and per column, because the loops index both
            // grids.
            ASSERT_EQ(grid.size(), first->size());
            for (std::size_t c = 0; c < grid.size(); ++c) {
                ASSERT_EQ(grid[c].size(), (*first)[c].size());
                for (std::size_t r = 0; r < grid[c].size(); ++r)
                    EXPECT_EQ(grid[c][r], (*first)[c][r]) << c << "," << r;
            }
        }
}

TEST_F(PageGameTest, GameStartCountsTheGameForTheModeAndAll)
{
    auto page = show<PageGame>({{"gameType", "timetrial"}});
    // Staged by hand in place of a countdown: the plain page has no panels and so no button to
    // begin with. This event alone must start the game and count it.
    Helper::stageEvent("gameEvent", {{"method", "countdownComplete"}});
    EXPECT_FALSE(page->isPaused());
    // One game is entered twice, under its own mode and under all, and read back as text like the
    // other counts.
    EXPECT_EQ(services().cookie->getUserGameData("timetrial", "games"), "1");
    EXPECT_EQ(services().cookie->getUserGameData("all", "games"), "1");
}

TEST_F(PageGameTest, ButtonsAndTheBackKeyChangePages)
{
    struct Case {
        std::string action;
        std::string page;
    };
    for (const Case& c : std::vector<Case>{{"level-select", "play"}, {"quit", "menu"}}) {
        SCOPED_TRACE(c.action);
        show<PageGame>();
        // Forgets what was sent while the page was being shown, so that exactly one page change
        // can be expected from the click.
        pages->clear();
        click(c.action);
        ASSERT_EQ(pages->size(), 1u);
        EXPECT_EQ(pages->back()["page"], c.page);
    }
    auto page = show<PageGame>({{"gameType", "timetrial"}});
    pages->clear();
    // True tells the caller that the key has been dealt with. The target is the same page as for
    // level-select, and the scroll value of 1 leads back to the time trial.
    EXPECT_TRUE(page->backButtonHandle());
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ(pages->back()["page"], "play");
    EXPECT_EQ(pages->back()["params"]["autoScroll"], 1);
}

TEST_F(PageGameTest, LeavingMidGameLeavesNothingRunning)
{
    const std::vector<std::string> types = {"scoreEvent", "gameEvent", "tileEvent", "wordEvent", "genericButtonEvent",
                                            "tabEvent", "paletteEvent", "apiEvent"};
    // The sum over the listed event types, so it is the total that must return to its starting
    // value.
    const auto listeners = [&] {
        std::size_t count = 0;
        for (const auto& type : types)
            count += services().bus.listenerCount(type);
        return count;
    };
    const auto before = listeners();
    // The check at the end expects an empty juggler, which means something only if it was empty
    // before the page came.
    ASSERT_EQ(services().juggler.size(), 0u);
    {
        auto page = showProbe();
        playUntilRunning();
        playWord({{0, 2}, {1, 2}});
        run(0.5);
        // Pausing and resuming takes the touch manager away and makes a new one, so what a second
        // round leaves behind is covered as well.
        click("pause");
        click("resume");
        // Leaving the stage must stop the clock, drop the grid and remove the listeners by itself:
        // the checks that follow run while this scope still holds the page.
        page->removeFromParent();
        EXPECT_FALSE(page->clockRunning());
        EXPECT_EQ(page->grid(), nullptr);
        EXPECT_EQ(listeners(), before);
    }
    // The fixture's pointer is a second reference, and releasing it lets go of the page. One more
    // frame then runs before the juggler is counted.
    game.reset();
    advance(1.0 / 60);
    EXPECT_EQ(services().juggler.size(), 0u);
}

} // namespace
} // namespace glimmet
