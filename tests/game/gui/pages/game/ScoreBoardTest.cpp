// Tests of the score board: score and time as shown, the clock's tick, a replay's reset, the
// scores it adds, its slide into view and its pause button.
#include "game/gui/pages/game/ScoreBoard.hpp"

#include "game/gui/pages/game/GameBarsFixture.hpp"
#include "game/gui/pages/generic/IconButton.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

class ScoreBoardTest : public testing::GameBarsFixture {
protected:
    static constexpr float BOARD_X = 60;
    static constexpr float BOARD_Y = 180;

    std::shared_ptr<ScoreBoard> makeBoard(json config = json::object())
    {
        return add<ScoreBoard>(BOARD_X, BOARD_Y, std::move(config));
    }

    static void score(long long value)
    {
        Helper::stageEvent("scoreEvent", {{"method", "submit"}, {"value", value}, {"word", "w"}, {"id", 0}});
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
        board->removeFromParent();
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

TEST_F(ScoreBoardTest, AddsEveryAnnouncedScoreAndMayFallBelowZero)
{
    auto board = makeBoard();
    struct Step {
        long long value;
        long long score;
        std::string shown;
    };
    for (const auto& step : {Step{-8, -8, "-8 POINTS"}, Step{9, 1, "1 POINT"}, Step{95, 96, "96 POINTS"}}) {
        score(step.value);
        EXPECT_EQ(board->score(), step.score);
        EXPECT_EQ(board->scoreText(), step.shown);
    }
    EXPECT_EQ(board->config["score"], 96) << "the page reads the score from the configuration";
}

TEST_F(ScoreBoardTest, TicksDownAndResetsToTheGameLengthForAReplay)
{
    auto board = makeBoard({{"time", 11}, {"time-repeat", 11}});
    score(40);
    board->timeTick();
    board->timeTick();
    EXPECT_EQ(board->time(), 9);
    EXPECT_EQ(board->timeText(), "0:09");
    EXPECT_EQ(board->config["time"], 9);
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
    const float pauseY = pause->y();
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
    advance(1.7);
    auto pause = board->pauseButton();
    const float iconMargin = std::round(0.125f * TILE);
    EXPECT_FLOAT_EQ(pause->x(), BOARD_X + DEAD_COLUMNS * TILE - TILE + iconMargin) << "at the right edge";
    EXPECT_FLOAT_EQ(pause->width(), TILE - 2 * iconMargin);
    tap(pause->x() + pause->width() / 2, pause->y() + pause->height() / 2);
    ASSERT_EQ(clicks->size(), 1u);
    EXPECT_EQ(clicks->front()["action"], "pause");
}

} // namespace
} // namespace glimmet
