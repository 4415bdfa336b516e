// Tests of star thresholds, star glyphs and passing a level.
#include "core/StarRating.hpp"

#include <gtest/gtest.h>

using glimmet::core::StarRating;
using nlohmann::json;

// Checks how star thresholds are built from a base score, which glyph a score earns against them,
// and when a score passes a level's goals.
TEST(StarRatingTest, ThresholdsRoundHalvesUpAndCapTheirIncrements)
{
    // 1.5 x 1000 = 1500 is cut to 1000 + 400. The next limit counts from that cut value, so 3000
    // becomes 1400 + 400 = 1800.
    EXPECT_EQ(StarRating::thresholds(1000, {1, 1.5, 3}, 50, 400), (std::vector<long long> {1000, 1400, 1800}));
    EXPECT_EQ(StarRating::thresholds(200, {1, 1.5, 2}, 10, 500), (std::vector<long long> {200, 300, 400}));
    // 125 x 1 is a half of 50 and goes up; 1.1 x 350 = 385 is a half of 10 though not exact in binary.
    EXPECT_EQ(StarRating::thresholds(125, {1}, 50, 400), (std::vector<long long> {150}));
    EXPECT_EQ(StarRating::thresholds(350, {1.1}, 10, 400), (std::vector<long long> {390}));
    EXPECT_EQ(StarRating::thresholds(124, {1}, 50, 400), (std::vector<long long> {100}));
    EXPECT_TRUE(StarRating::thresholds(1000, {}, 50, 400).empty());
}

TEST(StarRatingTest, AScoreExactlyAtAThresholdEarnsItsStar)
{
    // Glyph 42 stands for no star, and each threshold reached adds one, up to 45 for all three.
    const std::vector<long long> t {1000, 1400, 1800};
    const std::pair<long long, int> cases[] = {
        {-5, 42}, {999, 42}, {1000, 43}, {1399, 43}, {1400, 44}, {1800, 45}, {99999, 45},
    };
    for (const auto& [score, glyph] : cases)
        EXPECT_EQ(StarRating::starGlyph(t, score), glyph) << score;
}

TEST(StarRatingTest, PassingNeedsEveryPointsGoal)
{
    // Both points goals must be met, so 250 decides; the flushes goal has no say.
    const json level = {{"goals", {
        {{"type", "points"}, {"value", 200}},
        {{"type", "flushes"}, {"value", 5}},
        {{"type", "points"}, {"value", 250}},
    }}};
    EXPECT_FALSE(StarRating::passes(level, 249));
    EXPECT_TRUE(StarRating::passes(level, 250));
    EXPECT_TRUE(StarRating::passes({{"goals", {{{"type", "flushes"}, {"value", 5}}}}}, 0));
    // A points goal whose value is no number cannot be met by any score.
    EXPECT_FALSE(StarRating::passes({{"goals", {{{"type", "points"}, {"value", "lots"}}}}}, 1000));
    EXPECT_FALSE(StarRating::passes("level", 1000));
}
