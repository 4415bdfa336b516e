// GLIMMET_ASSERT: a held invariant costs nothing; a broken one names itself as a bug and where it is.
#include "engine/log/Assert.hpp"

#include <gtest/gtest.h>

TEST(AssertDeathTest, ABrokenInvariantSaysItIsABugAndWhere)
{
    GLIMMET_ASSERT(1 + 1 == 2, "arithmetic holds");
    EXPECT_DEATH(GLIMMET_ASSERT(1 + 1 == 3, "the sum is off"),
                 "this is a bug in the game: the sum is off \\(1 \\+ 1 == 3 failed at .*AssertTest.cpp:[0-9]+, in TestBody\\)");
}
