// Tests of the neighbour rule and link codes of chains.
#include "core/Placement.hpp"

#include <gtest/gtest.h>

#include <climits>

using glimmet::core::Cell;
using glimmet::core::Placement;

// Checks which cells may follow the last cell of a chain and the code that describes the step. The
// letters tell where the previous tile lies as seen from the new one, and an empty code means the
// step is refused. Each row is tried with and without diagonals, and adjacent must agree with
// linkCode both times.
TEST(PlacementTest, LinkCodeNamesTheSideWhereThePreviousTileLies)
{
    // Only the last cell counts: {1,1} touches both cells, yet its code is "rd", towards {2,2}.
    const std::vector<Cell> chain {{0, 0}, {2, 2}};
    struct Case {
        Cell cell;
        const char* withDiagonals;
        const char* withoutDiagonals;
    };
    // Rows grow downwards, so from {2,3} the previous tile is up. With INT_MIN a plain column
    // difference would overflow an int.
    const Case cases[] = {
        {{3, 2}, "l", "l"},
        {{1, 2}, "r", "r"},
        {{2, 3}, "u", "u"},
        {{2, 1}, "d", "d"},
        {{3, 3}, "lu", ""},
        {{3, 1}, "ld", ""},
        {{1, 3}, "ru", ""},
        {{1, 1}, "rd", ""},
        {{4, 2}, "", ""},
        {{2, 0}, "", ""},
        {{4, 4}, "", ""},
        {{2, 2}, "", ""},
        {{INT_MIN, 2}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell " << c.cell.column << "," << c.cell.row);
        EXPECT_EQ(Placement::linkCode(chain, c.cell, true), c.withDiagonals);
        EXPECT_EQ(Placement::linkCode(chain, c.cell, false), c.withoutDiagonals);
        // A step is allowed exactly where it has a code.
        EXPECT_EQ(Placement::adjacent(chain.back(), c.cell, true), *c.withDiagonals != '\0');
        EXPECT_EQ(Placement::adjacent(chain.back(), c.cell, false), *c.withoutDiagonals != '\0');
    }
}

TEST(PlacementTest, AnEmptyChainTakesAnyCell)
{
    // "none" marks a first tile and differs from the empty code of a refused step.
    EXPECT_EQ(Placement::linkCode({}, {5, 7}, false), "none");
    EXPECT_EQ(Placement::linkCode({}, {-1, 0}, true), "none");
}

TEST(PlacementTest, ContainsComparesColumnAndRow)
{
    const std::vector<Cell> chain {{1, 2}, {2, 2}};
    EXPECT_TRUE(Placement::contains(chain, {2, 2}));
    EXPECT_FALSE(Placement::contains(chain, {2, 1}));
    EXPECT_FALSE(Placement::contains({}, {0, 0}));
}
