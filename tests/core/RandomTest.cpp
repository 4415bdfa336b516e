// Tests of the seedable random source: replayable sequences and the bounds of its draws.
#include "core/Random.hpp"

#include <gtest/gtest.h>

using glimmet::core::Random;

// Checks that a seed fixes the whole sequence and that draws keep to their half-open ranges.
TEST(RandomTest, SameSeedReplaysTheSameSequenceAndReseedingRestartsIt)
{
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> first;
    bool differs = false;
    for (int i = 0; i < 16; ++i) {
        first.push_back(a.nextU64());
        EXPECT_EQ(first.back(), b.nextU64());
        // Once a difference is found the short circuit stops drawing from c; one differing value
        // is enough.
        differs = differs || first.back() != c.nextU64();
    }
    EXPECT_TRUE(differs);
    a.seed(42);
    for (auto value : first)
        EXPECT_EQ(value, a.nextU64());
}

TEST(RandomTest, DrawsStayInsideTheirRanges)
{
    Random random(7);
    for (int i = 0; i < 10000; ++i) {
        const double x = random.next01();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        const int n = random.nextInt(3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
    }
    // A bound of zero or less leaves no valid value, and the answer is then 0.
    EXPECT_EQ(random.nextInt(0), 0);
    EXPECT_EQ(random.nextInt(-5), 0);
    EXPECT_EQ(random.nextInt(1), 0);
}
