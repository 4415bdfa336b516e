// Tests of new tiles: multiplier shares, colour range and letters from the bag.
#include "core/TileSource.hpp"

#include <gtest/gtest.h>

using glimmet::core::LetterBag;
using glimmet::core::Random;
using glimmet::core::TileSource;
using nlohmann::json;

// Checks the tiles a source makes from a letter bag, a random source and a rules record. The
// record decides whether multipliers appear and how many colours there are, while letters come
// from the bag. Seeds are fixed, so the counts are the same on every run and the tolerances cannot
// fail by chance.
TEST(TileSourceTest, MultipliersComeAtTheirSharesOnlyWhenSwitchedOn)
{
    const LetterBag bag;
    Random random(20240611);
    TileSource source(bag, random, {{"multipliers", 1}, {"colours", 5}});
    const int tiles = 200000;
    int counts[4] = {};
    for (int i = 0; i < tiles; ++i) {
        const int m = source.newTile().multiplier;
        ASSERT_GE(m, 1);
        ASSERT_LE(m, 3);
        ++counts[m];
    }
    // The chances are given per thousand tiles, hence the division by 1000 to compare them with
    // the measured shares.
    EXPECT_NEAR(counts[2] / double(tiles), TileSource::MULTIPLIER_CHANCE_DOUBLE / 1000.0, 0.002);
    EXPECT_NEAR(counts[3] / double(tiles), TileSource::MULTIPLIER_CHANCE_TRIPLE / 1000.0, 0.0005);

    for (const json& off : {json(false), json(0), json(nullptr)}) {
        TileSource switchedOff(bag, random, {{"multipliers", off}, {"colours", 5}});
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(switchedOff.newTile().multiplier, 1);
    }
}

TEST(TileSourceTest, ColoursStayBelowTheCountAndEveryColourComes)
{
    const LetterBag bag;
    Random random(7);
    for (const int colours : {1, 3, 5}) {
        SCOPED_TRACE(colours);
        TileSource source(bag, random, {{"colours", colours}});
        std::vector<int> seen(static_cast<std::size_t>(colours), 0);
        // With five colours each is expected about 600 times in 3000 tiles, so a colour that never
        // comes points to a wrong range.
        for (int i = 0; i < 3000; ++i) {
            const int c = source.newTile().colour;
            ASSERT_GE(c, 0);
            ASSERT_LT(c, colours);
            ++seen[static_cast<std::size_t>(c)];
        }
        for (const int n : seen)
            EXPECT_GT(n, 0);
    }
}

TEST(TileSourceTest, AMissingOrBrokenColourCountGivesColourZero)
{
    const LetterBag bag;
    Random random(3);
    // For 1e300 the test asks only for a colour that is not negative; a plain cast of such a
    // double to int would be undefined.
    for (const json& colours : {json(nullptr), json(0), json(-4), json("five"), json(1e300)}) {
        SCOPED_TRACE(colours.dump());
        const int c = TileSource(bag, random, {{"colours", colours}}).newTile().colour;
        EXPECT_GE(c, 0);
        // The type is tested first because get would throw on null or a text.
        if (!colours.is_number() || colours.get<double>() < 1) {
            EXPECT_EQ(c, 0);
        }
    }
}

TEST(TileSourceTest, LettersComeFromTheBagAndASeedReplaysTheTiles)
{
    const auto bag = LetterBag::fromList("4,19");
    const json rules = {{"multipliers", true}, {"colours", 5}};
    // Each source has its own random source with the same seed. Sharing one would interleave the
    // draws, and the tiles would differ.
    Random first(99);
    Random second(99);
    TileSource a(bag, first, rules);
    TileSource b(bag, second, rules);
    for (int i = 0; i < 500; ++i) {
        const auto tile = a.newTile();
        ASSERT_TRUE(tile.letter == 4 || tile.letter == 19);
        ASSERT_EQ(tile, b.newTile());
    }
}
