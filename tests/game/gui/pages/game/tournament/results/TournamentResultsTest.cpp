// Tests of reading a day's tournament results: what is refused whole, and what is left out or
// read as a safe value when a field is missing, of another type, negative or huge.
#include "game/gui/pages/game/tournament/results/TournamentResults.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using glimmet::TournamentResults;
using nlohmann::json;

namespace {

// Feeds hand-made JSON answers to TournamentResults::parse and checks how far the damage of a bad
// field spreads. Without a list of tournaments the whole answer is refused. A tournament without a
// usable cycle, or an entry without a usable rank or score, is dropped alone, and its neighbours
// stay. Other bad fields fall back to a plain value such as 0 or an empty text.
TEST(TournamentResultsTest, AnAnswerWithoutAListOfTournamentsIsRefused)
{
    // The fifth answer has a single record where the list belongs, and that is refused too, not
    // read as a list of one.
    for (const json& response : {json(), json("text"), json::array(), json({{"date", "01-01-2014"}}),
                                 json({{"tournaments", {{"cycle", 1}}}}), json({{"tournaments", 3}})}) {
        SCOPED_TRACE(response.dump());
        EXPECT_FALSE(TournamentResults::parse(response));
    }
}

TEST(TournamentResultsTest, TournamentsThatCannotBeShownAreLeftOutOthersGetSafeValues)
{
    // The first four have no whole, non-negative cycle and are dropped. The other three keep the
    // order of the answer and are not sorted by cycle, so they are read below as cycles 2, 3 and
    // 1.
    const json tournaments = {
        "not a record",
        {{"cycle", "1"}},
        {{"cycle", 1.5}},
        {{"cycle", -1}},
        {{"cycle", 2}, {"seconds-left", -30}, {"entries-total", -4}, {"entries", "none"}},
        {{"cycle", 3}, {"seconds-left", 1e300}, {"entries-total", 1e300}, {"me", {{"rank", 0}}}},
        {{"cycle", 1}, {"seconds-left", "60"}, {"me", {{"rank", 4}, {"suffix", "?"}}}, {"entries", {{{"rank", 1}, {"score", 5}}}}},
    };
    const auto results = TournamentResults::parse({{"date", "05-04-2014"}, {"tournaments", tournaments}});
    ASSERT_TRUE(results);
    EXPECT_EQ(results->date, "05-04-2014");
    ASSERT_EQ(results->tournaments.size(), 3u);

    const auto& closed = results->tournaments[0];
    EXPECT_EQ(closed.cycle, 2);
    EXPECT_EQ(closed.secondsLeft, 0);
    EXPECT_EQ(closed.entriesTotal, 0);
    EXPECT_TRUE(closed.entries.empty());

    const auto& huge = results->tournaments[1];
    // Too long a time is cut to the maximum, whereas too large an entry count falls to 0.
    EXPECT_EQ(huge.secondsLeft, TournamentResults::SECONDS_LEFT_MAX);
    EXPECT_EQ(huge.entriesTotal, 0) << "a count beyond any real one is not believed";
    EXPECT_FALSE(huge.me) << "rank 0 names no place";

    const auto& textual = results->tournaments[2];
    EXPECT_EQ(textual.secondsLeft, 0) << "only a number of seconds means running";
    ASSERT_TRUE(textual.me);
    EXPECT_EQ(textual.me->rank, 4);
    // The "?" is dropped but the place itself stays.
    EXPECT_EQ(textual.me->suffix, "");
    EXPECT_EQ(textual.entriesTotal, 1) << "never fewer than the entries listed";
}

TEST(TournamentResultsTest, EntriesWithoutAWholeRankOrScoreAreLeftOut)
{
    // Only the first two survive. The rank 18446744073709551615 is the largest unsigned 64-bit
    // number and does not fit a signed one, so a plain conversion would turn it negative.
    const json entries = {
        {{"rank", 1}, {"suffix", "="}, {"name", "Ann"}, {"score", 90}, {"me", "1"}},
        {{"rank", 2}, {"name", 7}, {"score", -12}, {"me", 1}},
        {{"rank", "3"}, {"score", 5}},
        {{"rank", 0}, {"score", 5}},
        {{"rank", 3}, {"score", 2.5}},
        {{"rank", 3}, {"score", std::numeric_limits<double>::infinity()}},
        {{"rank", 3}, {"score", 1e300}},
        {{"rank", 18446744073709551615ULL}, {"score", 1}},
        {{"rank", 3}},
        json::array(),
        nullptr,
    };
    // The answer carries no date, and parse accepts it all the same.
    const auto results = TournamentResults::parse({{"tournaments", {{{"cycle", 1}, {"entries", entries}}}}});
    ASSERT_TRUE(results);
    const auto& read = results->tournaments.at(0).entries;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].place.suffix, "=");
    EXPECT_EQ(read[0].name, "Ann");
    EXPECT_TRUE(read[0].me);
    EXPECT_EQ(read[1].name, "") << "a name that is not text shows as none";
    EXPECT_EQ(read[1].score, -12);
    // The mark for the player's own entry counts both as the text "1" and as the number 1.
    EXPECT_TRUE(read[1].me);
}

} // namespace
