// Tests of the letter bag: reading the distribution and the share of each letter in draws.
#include "core/LetterBag.hpp"

#include <gtest/gtest.h>

#include <map>

using glimmet::core::LetterBag;
using glimmet::core::Random;

// Repeated numbers are kept, as each is a ticket that raises the letter's share. Spaces around a
// number are allowed, but 3.5 and 7a are dropped whole and not cut to 3 or 7.
TEST(LetterBagTest, ReadsTheListAndSkipsEntriesThatNameNoLetter)
{
    EXPECT_EQ(LetterBag::fromList("0,0,0,1").tickets(), (std::vector<int> {0, 0, 0, 1}));
    EXPECT_EQ(LetterBag::fromList(" 4 ,25,26,-1,x,,3.5,7a,").tickets(), (std::vector<int> {4, 25}));
    EXPECT_TRUE(LetterBag::fromList("").empty());
    EXPECT_EQ(LetterBag({3, 99, -2}).tickets(), (std::vector<int> {3}));
}

TEST(LetterBagTest, DrawsEachLetterByItsShareOfTickets)
{
    const auto bag = LetterBag::fromList("0,0,0,1");
    // The fixed seed makes the result the same on each run.
    Random random(1234);
    std::map<int, int> counts;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i)
        ++counts[bag.draw(random)];
    // This must stop the test before the division: if letter 1 were never drawn, counts[1] would
    // be 0.
    ASSERT_EQ(counts.size(), 2u);
    const double ratio = static_cast<double>(counts[0]) / counts[1];
    EXPECT_NEAR(ratio, 3.0, 0.2);
}

TEST(LetterBagTest, AnEmptyBagStillDrawsLetters)
{
    const LetterBag bag;
    Random random(5);
    for (int i = 0; i < 200; ++i) {
        const int letter = bag.draw(random);
        ASSERT_GE(letter, 0);
        ASSERT_LT(letter, 26);
    }
}
