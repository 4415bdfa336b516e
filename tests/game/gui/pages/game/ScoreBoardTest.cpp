// Tests of the score board: score and time as shown, the clock's tick, a replay's reset, the
// session's total after each announced word, its slide into view and its pause button.
#include "game/gui/pages/game/ScoreBoard.hpp"

#include "core/GameSession.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/game/GameBarsFixture.hpp"
#include "game/gui/pages/generic/IconButton.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

// Knows just the two words that are meant to earn points. Any other word counts as misspelt, which
// is how the tests get a negative score out of "scarf".
class Dictionary : public core::SpellChecker {
public:
    bool check(const std::string& word) const override { return word == "zed" || word == "cab"; }
};

// One row of tiles: "scarf" is misspelt and costs 8, "zed" is worth 9, "cab" 6.
std::shared_ptr<core::GameSession> makeSession()
{
    core::GridColumns columns;
    // One cell per column, given as letter number from 'a', colour and multiplier, so 's' becomes
    // {18, 0, 1}. Columns 0 to 4 spell "scarf", 5 to 7 "zed" and 8 to 10 "cab"; the start and
    // length pairs passed to play() rely on this layout.
    for (const char c : std::string("scarfzedcab"))
        columns.push_back({{c - 'a', 0, 1}});
    core::GameSession::Setup setup;
    // Limits of 1 and 9 let words of three and five letters pass the length check, so spelling
    // alone decides whether they score.
    setup.levelConfig = {{"minWordLength", 1}, {"maxWordLength", 9}};
    setup.fixedGrid = std::move(columns);
    auto session = std::make_shared<core::GameSession>(std::move(setup));
    session->setSpelling(std::make_shared<Dictionary>());
    return session;
}

class ScoreBoardTest : public testing::GameBarsFixture {
protected:
    static constexpr float BOARD_X = 60;
    static constexpr float BOARD_Y = 180;

    std::shared_ptr<ScoreBoard> makeBoard(json config = json::object())
    {
        return add<ScoreBoard>(BOARD_X, BOARD_Y, std::move(config));
    }

    // The word of the tiles from..from + length - 1, played and announced as the grid does it.
    static void play(core::GameSession& session, int from, int length)
    {
        std::vector<core::Cell> cells;
        for (int column = from; column < from + length; ++column)
            cells.push_back({column, 0});
        // The session must score the word before the event goes out, because the board answers the
        // event by showing the session's total at that moment.
        const auto result = session.submit(cells, 0);
        Helper::stageEvent("scoreEvent",
                           {{"method", "submit"}, {"value", result.score.value}, {"word", result.word}, {"id", result.id}});
    }
};

TEST_F(ScoreBoardTest, TimeShowsAsMinutesTensAndSeconds)
{
    struct Case {
        int time;
        std::string shown;
    };
    const std::vector<Case> cases = {{75, "1:15"}, {600, "10:00"}, {59, "0:59"}, {61, "1:01"}, {9, "0:09"}, {0, "0:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        auto board = makeBoard({{"time", c.time}});
        EXPECT_EQ(board->time(), c.time);
        EXPECT_EQ(board->timeText(), c.shown);
        // Each case builds its own board, so the old one leaves the page before the next takes the
        // same place.
        board->removeFromParent();
    }
}

TEST_F(ScoreBoardTest, ClockDigitsKeepTheirCellsApartWhateverTheirWidths)
{
    // "0:10" and "0:55" once read "0: 10" and "0:5 5": each piece took its place from the width
    // of the digit it first showed.
    auto board = makeBoard({{"time", 11}, {"time-repeat", 11}});
    // Measures where the drawn glyphs lie, while the boxes below record where each piece is
    // placed. The test needs both: boxes must stay put, and glyphs must not run into each other.
    const auto glyphs = [&] {
        std::vector<engine::Rectangle> rects;
        for (const auto& part : board->timeParts())
            rects.push_back(part->getTextBounds(nullptr));
        return rects;
    };
    const auto boxes = [&] {
        std::vector<float> lefts;
        for (const auto& part : board->timeParts())
            lefts.push_back(part->x());
        return lefts;
    };
    const auto first = boxes();
    // Both seconds places pass through different digits: tens 1, 1, 5, 4, 0 and units 1, 0, 5, 0,
    // 9. One board shows them all, so a place fixed by the first digit's width would show up here.
    for (int time : {11, 10, 55, 40, 9}) {
        SCOPED_TRACE(time);
        // resetMe() takes the clock from "time-repeat", so changing that value first puts a new
        // time on the same board.
        board->config["time-repeat"] = time;
        board->resetMe();
        EXPECT_EQ(boxes(), first);
        const auto rects = glyphs();
        // Right to left: each piece's glyphs end before the next one's begin.
        for (std::size_t i = 1; i < rects.size(); ++i)
            EXPECT_LE(rects[i].right(), rects[i - 1].x) << "piece " << i;
    }
}

TEST_F(ScoreBoardTest, StartsWithItsDefaults)
{
    auto board = makeBoard();
    EXPECT_EQ(board->score(), 0);
    EXPECT_EQ(board->time(), 75);
    EXPECT_EQ(board->scoreText(), "0 POINTS");
    EXPECT_EQ(board->timeText(), "1:15");
}

TEST_F(ScoreBoardTest, ShowsTheSessionsTotalAfterEveryAnnouncedWordAndItMayFallBelowZero)
{
    auto board = makeBoard();
    const auto session = makeSession();
    board->setSession(session);
    struct Step {
        int from, length;
        long long score;
        std::string shown;
    };
    // The scores are running totals, not word values: -8 for "scarf", then -8 + 9 = 1 for "zed",
    // then 1 + 6 = 7 for "cab". The middle step also covers the singular "POINT".
    for (const auto& step : {Step{0, 5, -8, "-8 POINTS"}, Step{5, 3, 1, "1 POINT"}, Step{8, 3, 7, "7 POINTS"}}) {
        SCOPED_TRACE(step.shown);
        play(*session, step.from, step.length);
        EXPECT_EQ(board->score(), step.score);
        EXPECT_EQ(board->scoreText(), step.shown);
    }
    // A score event from elsewhere changes no total: the board shows the session's.
    Helper::stageEvent("scoreEvent", {{"method", "submit"}, {"value", 95}, {"word", "w"}, {"id", 0}});
    EXPECT_EQ(board->scoreText(), "7 POINTS");
    EXPECT_FALSE(board->config.contains("score")) << "no score is kept in the configuration";
}

TEST_F(ScoreBoardTest, TicksDownAndResetsToTheGameLengthForAReplay)
{
    // "time" is where the clock starts and "time-repeat" is what a reset returns to. Here they are
    // equal, so the replay begins at 11 again after the ticks.
    auto board = makeBoard({{"time", 11}, {"time-repeat", 11}});
    const auto session = makeSession();
    board->setSession(session);
    play(*session, 5, 3);
    ASSERT_EQ(board->scoreText(), "9 POINTS");
    // The tick is called directly, so the test needs no running clock. Two ticks take 11 to 9,
    // which also brings in the leading zero of "0:09".
    board->timeTick();
    board->timeTick();
    EXPECT_EQ(board->time(), 9);
    EXPECT_EQ(board->timeText(), "0:09");
    EXPECT_EQ(board->config["time"], 9);
    // The session goes first because the total belongs to it. The board then resets against an
    // empty total and puts its clock back.
    session->restart();
    board->resetMe();
    EXPECT_EQ(board->score(), 0);
    EXPECT_EQ(board->scoreText(), "0 POINTS");
    EXPECT_EQ(board->time(), 11);
    EXPECT_EQ(board->timeText(), "0:11");
}

TEST_F(ScoreBoardTest, SlidesUpOneTileASecondAfterItIsShownWithItsParts)
{
    auto board = makeBoard();
    auto back = layer("quads").getChildAt(0);
    auto pause = board->pauseButton();
    // The button has its own offset within the board, so its place is read before the slide and
    // compared with itself afterwards.
    const float pauseY = pause->y();
    // The board rests for the first second and then needs up to 0.7 seconds to climb one tile. Up
    // means a smaller y.
    advance(1.0);
    EXPECT_FLOAT_EQ(board->y(), BOARD_Y);
    advance(0.7);
    EXPECT_FLOAT_EQ(board->y(), BOARD_Y - TILE);
    EXPECT_FLOAT_EQ(back->y(), BOARD_Y - TILE);
    EXPECT_FLOAT_EQ(pause->y(), pauseY - TILE);
}

TEST_F(ScoreBoardTest, ThePauseButtonAsksThePageToPause)
{
    auto clicks = record("genericButtonEvent");
    auto board = makeBoard();
    // Waits out the rest and the slide, 1.0 + 0.7 seconds, so the button stands still when its
    // place is read and tapped.
    advance(1.7);
    auto pause = board->pauseButton();
    // The icon keeps an eighth of a tile free on each side, rounded to whole pixels. With a tile
    // of 60 that is round(7.5) = 8, leaving an icon 44 wide inside the board's last tile.
    const float iconMargin = std::round(0.125f * TILE);
    EXPECT_FLOAT_EQ(pause->x(), BOARD_X + DEAD_COLUMNS * TILE - TILE + iconMargin) << "at the right edge";
    EXPECT_FLOAT_EQ(pause->width(), TILE - 2 * iconMargin);
    tap(pause->x() + pause->width() / 2, pause->y() + pause->height() / 2);
    ASSERT_EQ(clicks->size(), 1u);
    EXPECT_EQ(clicks->front()["action"], "pause");
}

} // namespace
} // namespace glimmet
