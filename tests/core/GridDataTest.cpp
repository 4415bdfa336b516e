// Tests of the grid data string: the example, round trips and every kind of broken text.
#include "core/GridData.hpp"

#include <gtest/gtest.h>

using glimmet::core::GridColumns;
using glimmet::core::GridData;
using glimmet::core::TileRecord;

// Commas separate columns. Within a column come the letter numbers with colons, then one colour
// digit and one multiplier digit for each tile, the three groups divided by stars. In the second
// column, 17 takes the 4 of 340 and the 2 of 121.
TEST(GridDataTest, ReadsTheExample)
{
    const auto parsed = GridData::parse("4:0:19*012*111,1:17:19*340*121");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const GridColumns expected {
        {{4, 0, 1}, {0, 1, 1}, {19, 2, 1}},
        {{1, 3, 1}, {17, 4, 2}, {19, 0, 1}},
    };
    EXPECT_EQ(parsed.columns, expected);
    EXPECT_EQ(GridData::write(parsed.columns), "4:0:19*012*111,1:17:19*340*121");
}

TEST(GridDataTest, WritesAndReadsBack)
{
    // The single tile holds the highest letter, colour and multiplier that can be written: 25, 9
    // and 3.
    const GridColumns grids[] = {
        {{{25, 9, 3}}},
        {{{0, 0, 1}, {12, 5, 2}}, {{7, 1, 3}, {3, 9, 1}}, {{25, 2, 1}, {8, 0, 2}}},
    };
    for (const auto& grid : grids) {
        const auto text = GridData::write(grid);
        SCOPED_TRACE(text);
        const auto parsed = GridData::parse(text);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.columns, grid);
    }
}

TEST(GridDataTest, BrokenTextsGiveAnErrorAndNoColumns)
{
    // The texts cover empty columns, a wrong number of groups, digits that do not match the letter
    // count, signs and spaces, values out of range, a number too big for an int, and columns of
    // unequal height.
    const char* texts[] = {
        "",
        ",",
        "4:0:19*012*111,",
        ",4:0:19*012*111",
        "4:0:19",
        "4:0:19*012",
        "4:0:19*012*111*1",
        "*012*111",
        "**",
        "4::19*012*111",
        "4:0:*012*111",
        ":0:19*012*111",
        "4:0:19*01*111",
        "4:0:19*0123*111",
        "4:0:19*012*11",
        "4:0:19*0a2*111",
        "4:0:19*012*101",
        "4:0:19*012*141",
        "4:0:26*012*111",
        "4:-1:19*012*111",
        "4:+1:19*012*111",
        "4:x:19*012*111",
        "4: 0:19*012*111",
        "4:99999999999:19*012*111",
        "4:0:19*012*111,1:17*34*12",
        "4:0*01*11,1:17:19*340*121",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto parsed = GridData::parse(text);
        EXPECT_FALSE(parsed.ok());
        // Nothing may be left over from a good first column when a later one fails.
        EXPECT_TRUE(parsed.columns.empty());
    }
}

TEST(GridDataTest, ReadsOnlyTheGivenBytes)
{
    const std::string buffer = "4:0:19*012*111,1:17:19*340*121";
    // Cut inside the second column: what follows in memory must not complete it.
    EXPECT_FALSE(GridData::parse(std::string_view(buffer).substr(0, buffer.size() - 2)).ok());
    // The first 14 characters are exactly the first column, so this cut is a complete grid.
    EXPECT_TRUE(GridData::parse(std::string_view(buffer).substr(0, 14)).ok());
}

TEST(GridDataTest, AGridThatWouldNotReadBackIsNotWritten)
{
    // Each grid breaks one rule: no columns, an empty column, unequal heights, or a value outside
    // its range. Colour 10 would need two digits where the format has one.
    const GridColumns grids[] = {
        {},
        {{}},
        {{{1, 0, 1}}, {{1, 0, 1}, {2, 0, 1}}},
        {{{26, 0, 1}}},
        {{{1, 10, 1}}},
        {{{1, 0, 0}}},
        {{{1, -1, 1}}},
    };
    for (const auto& grid : grids)
        EXPECT_EQ(GridData::write(grid), "");
}
