// Tests of refilling a column after a word.
#include "core/ColumnRefill.hpp"

#include <gtest/gtest.h>

using glimmet::core::ColumnRefill;
using glimmet::core::LetterBag;
using glimmet::core::Random;
using glimmet::core::TileRecord;
using glimmet::core::TileSource;
using nlohmann::json;

namespace {

// Colour marks the original position, so the order of the survivors shows.
std::vector<TileRecord> column()
{
    // Letter and colour both equal the starting index, so a survivor can be recognised wherever it
    // ends up.
    return {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}};
}

const json RULES = {{"colours", 5}, {"multipliers", false}};

} // namespace

TEST(ColumnRefillTest, KeepsTheLengthAndPutsNewRecordsAtTheTop)
{
    // The bag holds only letter 25, which column() never uses, so new tiles can't be mistaken for
    // survivors.
    const auto bag = LetterBag::fromList("25");
    Random random(1);
    TileSource source(bag, random, RULES);
    auto tiles = column();
    // Marks 1 and 3 are removed, so survivors 0, 2 and 4 keep their order and sink to rows 2 to 4,
    // below the two new tiles.
    EXPECT_EQ(ColumnRefill::refill(tiles, {false, true, false, true, false}, &source), 2u);
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[0].letter, 25);
    EXPECT_EQ(tiles[1].letter, 25);
    EXPECT_EQ(tiles[2], (TileRecord {0, 0, 1}));
    EXPECT_EQ(tiles[3], (TileRecord {2, 2, 1}));
    EXPECT_EQ(tiles[4], (TileRecord {4, 4, 1}));
}

TEST(ColumnRefillTest, EachNewTileIsInsertedAtTheTopInTurn)
{
    // The service replays refills: the tile made first must end up lowest of the new ones.
    const auto bag = LetterBag::fromList("0,1,2,3,4,5,6,7,8,9");
    // Equal seeds give both sources the same sequence of tiles, so the second source predicts what
    // the refill draws from the first.
    Random random(42);
    Random replay(42);
    TileSource source(bag, random, RULES);
    TileSource expected(bag, replay, RULES);
    auto tiles = column();
    // Three marks for five tiles: the unmarked rest stays. Each insertion pushes the earlier ones
    // down, giving third, second, first, then the old tiles 3 and 4.
    ColumnRefill::refill(tiles, {true, true, true}, &source);
    const auto first = expected.newTile();
    const auto second = expected.newTile();
    const auto third = expected.newTile();
    EXPECT_EQ(tiles[0], third);
    EXPECT_EQ(tiles[1], second);
    EXPECT_EQ(tiles[2], first);
}

TEST(ColumnRefillTest, AFixedGridColumnGetsShorterAndMarksBeyondTheColumnAreIgnored)
{
    auto tiles = column();
    // A null source supplies no replacements, so the column shrinks from five to four. The marks
    // at 5 and 6 match no tile and don't add to the returned count.
    EXPECT_EQ(ColumnRefill::refill(tiles, {false, false, false, false, true, true, true}, nullptr), 1u);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles.back(), (TileRecord {3, 3, 1}));

    auto untouched = column();
    // With no marks at all, nothing is removed and the column stays as it was.
    EXPECT_EQ(ColumnRefill::refill(untouched, {}, nullptr), 0u);
    EXPECT_EQ(untouched, column());
}

TEST(ColumnRefillTest, RemoveDeletedWorksOnAnyRecord)
{
    // This type shares only the letter field with what the test reads back; the deletion mark is
    // reached through the predicate, so removeDeleted needs no particular record layout.
    struct GameTile {
        int letter;
        bool deleteFlag;
    };
    std::vector<GameTile> tiles {{1, true}, {2, false}, {3, true}};
    // The result is the number removed, not the number left: two of three go, and letter 2
    // remains.
    EXPECT_EQ(ColumnRefill::removeDeleted(tiles, [](const GameTile& t) { return t.deleteFlag; }), 2u);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].letter, 2);
}
