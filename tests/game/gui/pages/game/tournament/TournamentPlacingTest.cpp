// Where a practice score would have placed: a table over rankings with ties, above all and below
// all, and the rankings an answer may bring that are refused.
#include "game/gui/pages/game/tournament/TournamentPlacing.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;
using Standings = std::vector<TournamentPlacing::Standing>;

// Checks two static functions that work on the same kind of standings: readRanking turns a JSON
// list into them or refuses it as a whole, and place sets one score against them. Both run over
// tables of named cases, and the name goes into the trace so that a failure tells its row. The
// tests share no state and can run in any order.
TEST(TournamentPlacingTest, AScorePlacesAsTheRankingPlacesItsEntries)
{
    // 41 entries: 90, 80, 80, then 38 with 10.
    const Standings ranking = {{90, 1}, {80, 2}, {10, 38}};
    // The rank is one more than the number of entries with a higher score: 79 has 1 + 2 = 3 above
    // it and comes 4th. An equal score shares the rank of its entries and gets the "=". The total
    // counts the practice score as well, so 41 entries give 42.
    const struct {
        const char* what;
        long long score;
        Standings ranking;
        long long rank;
        bool tied;
        long long of;
        const char* ordinal;
    } cases[] = {
        {"above all", 95, ranking, 1, false, 42, "1st"},
        {"level with the best", 90, ranking, 1, true, 42, "1st="},
        {"between two scores", 85, ranking, 2, false, 42, "2nd"},
        {"level with a shared rank", 80, ranking, 2, true, 42, "2nd="},
        {"below the shared rank", 79, ranking, 4, false, 42, "4th"},
        {"level with the last", 10, ranking, 4, true, 42, "4th="},
        {"below all", 9, ranking, 42, false, 42, "42nd"},
        {"a negative score below all", -5, ranking, 42, false, 42, "42nd"},
        {"nobody entered", 0, {}, 1, false, 1, "1st"},
        {"one other, beaten", 12, {{11, 1}}, 1, false, 2, "1st"},
        {"one other, not reached", 0, {{11, 1}}, 2, false, 2, "2nd"},
        {"eleventh to thirteenth take th", 5, {{9, 12}}, 13, false, 13, "13th"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TournamentPlacing placing = TournamentPlacing::place(c.score, c.ranking);
        EXPECT_EQ(placing.rank, c.rank);
        EXPECT_EQ(placing.tied, c.tied);
        EXPECT_EQ(placing.of, c.of);
        EXPECT_EQ(placing.ordinal(), c.ordinal);
    }
}

TEST(TournamentPlacingTest, OnlyARankingBestFirstWithWholeCountsIsRead)
{
    const auto read = TournamentPlacing::readRanking(json::array({{{"score", 30}, {"entries", 2}}, {{"score", -4}, {"entries", 1}}}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    // Scores may be negative, while entry counts must be above zero.
    EXPECT_EQ((*read)[1].score, -4);
    EXPECT_EQ((*read)[0].entries, 2);
    // An empty list is a valid ranking, unlike a missing one.
    EXPECT_TRUE(TournamentPlacing::readRanking(json::array()));

    // One bad standing refuses the whole list. Scores must fall strictly, so 3 before 30 is
    // refused and so is 3 before 3.
    const struct {
        const char* what;
        json ranking;
    } broken[] = {
        {"no list", json::object()},
        {"missing", json()},
        {"a score that is text", json::array({{{"score", "30"}, {"entries", 1}}})},
        {"a fraction", json::array({{{"score", 30.5}, {"entries", 1}}})},
        {"no entries", json::array({{{"score", 30}, {"entries", 0}}})},
        {"worst first", json::array({{{"score", 3}, {"entries", 1}}, {{"score", 30}, {"entries", 1}}})},
        {"a score twice", json::array({{{"score", 3}, {"entries", 1}}, {{"score", 3}, {"entries", 1}}})},
        {"more entries than can be", json::array({{{"score", 3}, {"entries", 1'000'000'000'000'000LL}}})},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(TournamentPlacing::readRanking(c.ranking));
    }
}

} // namespace
} // namespace glimmet
