// Tests of level goals against the statistics of a game.
#include "core/GoalCheck.hpp"

#include <gtest/gtest.h>

using glimmet::core::GoalCheck;
using nlohmann::json;

namespace {

// Builds one wordlist record as the goals read it, with a colour and a position for each letter.
// Starting from json::array() keeps positions an array even for an empty path.
json word(const std::string& text, std::vector<int> colours, std::vector<std::pair<int, int>> path)
{
    json positions = json::array();
    for (const auto& [x, y] : path)
        positions.push_back({{"x", x}, {"y", y}});
    return {{"word", text}, {"colours", colours}, {"positions", positions}};
}

// cat across a row to the right, dog down a column, ant as a flush going up, a one-letter word
// and tea bending round a corner.
json stats()
{
    // word-ln-3 agrees with the four three-letter words in the list. There is no flush counter
    // here, so flush goals have to be judged from the colours.
    return {
        {"score", 300},
        {"word-ln-3", 4},
        {"wordlist", {
            word("cat", {0, 1, 2}, {{1, 1}, {2, 1}, {3, 1}}),
            word("dog", {1, 1, 0}, {{0, 0}, {0, 1}, {0, 2}}),
            word("ant", {3, 3, 3}, {{4, 4}, {4, 3}, {4, 2}}),
            word("a", {2}, {{5, 5}}),
            word("tea", {0, 1, 2}, {{1, 1}, {2, 1}, {2, 2}}),
        }},
    };
}

json emptyStats()
{
    return {{"score", 0}, {"wordlist", json::array()}};
}

} // namespace

// A numeric value is a minimum: a score of 300 meets 300 and misses 301. The value may also be a
// number in a string, or the words "no" for no match and "all" for the whole wordlist.
TEST(GoalCheckTest, EveryGoalType)
{
    struct Case {
        json goal;
        bool met;
    };
    // find compares whole words, so do does not find dog. Flushes number two, ant and the
    // one-letter a, and right counts cat alone because tea bends. Rows grow downwards, which makes
    // dog a down word. An empty string is included in every word. An unknown type, a missing type
    // and a goal that is no object all fail, even where the value is 0.
    const Case cases[] = {
        {{{"type", "points"}, {"value", 300}}, true},
        {{{"type", "points"}, {"value", 301}}, false},
        {{{"type", "words"}, {"value", 4}, {"length", 3}}, true},
        {{{"type", "words"}, {"value", 5}, {"length", 3}}, false},
        {{{"type", "words"}, {"value", 1}, {"length", 7}}, false},
        {{{"type", "find"}, {"string", "dog"}, {"value", 1}}, true},
        {{{"type", "find"}, {"string", "do"}, {"value", 1}}, false},
        {{{"type", "start"}, {"string", "a"}, {"value", 2}}, true},
        {{{"type", "start"}, {"string", "a"}, {"value", 3}}, false},
        {{{"type", "include"}, {"string", "a"}, {"value", 4}}, true},
        {{{"type", "include"}, {"string", "o"}, {"value", "no"}}, false},
        {{{"type", "include"}, {"string", "z"}, {"value", "no"}}, true},
        {{{"type", "end"}, {"string", "t"}, {"value", 2}}, true},
        {{{"type", "end"}, {"string", "a"}, {"value", 2}}, true},
        {{{"type", "end"}, {"string", "at"}, {"value", 2}}, false},
        {{{"type", "flushes"}, {"value", 2}}, true},
        {{{"type", "flushes"}, {"value", 3}}, false},
        {{{"type", "flushes"}, {"value", "all"}}, false},
        {{{"type", "right"}, {"value", 1}}, true},
        {{{"type", "down"}, {"value", 1}}, true},
        {{{"type", "up"}, {"value", 1}}, true},
        {{{"type", "left"}, {"value", "no"}}, true},
        {{{"type", "right"}, {"value", 2}}, false},
        {{{"type", "include"}, {"string", ""}, {"value", "all"}}, true},
        {{{"type", "find"}, {"string", "dog"}, {"value", "2"}}, false},
        {{{"type", "find"}, {"string", "dog"}, {"value", "1"}}, true},
        {{{"type", "rainbow"}, {"value", 0}}, false},
        {{{"value", 0}}, false},
        {"points", false},
    };
    const json s = stats();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal.dump());
        EXPECT_EQ(GoalCheck::check(c.goal, s, "Sam"), c.met);
    }
}

// An empty wordlist must not satisfy a goal by default. Zero flushes would otherwise meet "no",
// and a new game would open with such goals already won.
TEST(GoalCheckTest, WithoutWordsOnlyPointsAndWordsGoalsCanBeMet)
{
    const json s = emptyStats();
    EXPECT_TRUE(GoalCheck::check({{"type", "points"}, {"value", 0}}, s, ""));
    // The statistics have no key for four-letter words; the missing count is read as 0 and meets
    // the value 0.
    EXPECT_TRUE(GoalCheck::check({{"type", "words"}, {"value", 0}, {"length", 4}}, s, ""));
    for (const json& goal : {
             json {{"type", "flushes"}, {"value", "no"}},
             json {{"type", "find"}, {"string", "x"}, {"value", "no"}},
             json {{"type", "left"}, {"value", 0}},
             json {{"type", "letterset"}, {"value", "start"}, {"letters", "a"}},
         })
        EXPECT_FALSE(GoalCheck::check(goal, s, "")) << goal.dump();
}

// Without a value, or with an empty one, the listed letters are used up one by one from those of
// all words: four a are there, a fifth is not. With start, include or end, each word must match at
// least one listed letter. c|d|a fails for start because of tea, and t|o fails for include because
// of the word a.
TEST(GoalCheckTest, LettersetCountsRepeatsAndRanges)
{
    const json s = stats();
    // A range asks for each letter from low to high, so a to c fails for want of b. A low after
    // the high gives an empty range that is met: z to a passes although b is missing, so the ends
    // are not swapped. An upper-case end or a missing one fails the goal.
    struct Case {
        // Entries between the bars must be single letters: ca is not met although both letters
        // occur, and og does not match the end of dog.
        json goal;
        bool met;
    };
    // The words hold c a t d o g a n t a t e a: four a, three t, one e.
    const Case cases[] = {
        {{{"type", "letterset"}, {"value", ""}, {"letters", "e|e"}}, false},
        {{{"type", "letterset"}, {"value", ""}, {"letters", "a|a|a|a|t|t|t|e"}}, true},
        {{{"type", "letterset"}, {"value", ""}, {"letters", "a|a|a|a|a"}}, false},
        {{{"type", "letterset"}, {"letters", "c|d"}}, true},
        {{{"type", "letterset"}, {"value", ""}, {"letters", "ca"}}, false},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "c"}, {"high", "e"}}, true},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "a"}, {"high", "c"}}, false},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "e"}, {"high", "c"}}, true},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "z"}, {"high", "a"}}, true},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "z"}, {"high", "A"}}, false},
        {{{"type", "letterset"}, {"value", "range"}, {"low", "c"}}, false},
        {{{"type", "letterset"}, {"value", "start"}, {"letters", "c|d|a|t"}}, true},
        {{{"type", "letterset"}, {"value", "start"}, {"letters", "c|d|a"}}, false},
        {{{"type", "letterset"}, {"value", "include"}, {"letters", "a|o"}}, true},
        {{{"type", "letterset"}, {"value", "include"}, {"letters", "t|o"}}, false},
        {{{"type", "letterset"}, {"value", "end"}, {"letters", "t|g|a"}}, true},
        {{{"type", "letterset"}, {"value", "end"}, {"letters", "t|og|a"}}, false},
        {{{"type", "letterset"}, {"value", "middle"}, {"letters", "a"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal.dump());
        EXPECT_EQ(GoalCheck::check(c.goal, s, ""), c.met);
    }
}

// The placeholder is filled in before the comparison and may be part of a longer string: SAM turns
// {username}uel into samuel. find still wants the whole word, so sam alone does not find samuel.
TEST(GoalCheckTest, UsernameStandsForTheFirstNameInLowerCase)
{
    json s = emptyStats();
    s["wordlist"].push_back(word("samuel", {0, 0, 0, 0, 0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    EXPECT_TRUE(GoalCheck::check({{"type", "start"}, {"string", "{username}"}, {"value", 1}}, s, "Sam"));
    EXPECT_TRUE(GoalCheck::check({{"type", "find"}, {"string", "{username}uel"}, {"value", 1}}, s, "SAM"));
    EXPECT_FALSE(GoalCheck::check({{"type", "find"}, {"string", "{username}"}, {"value", 1}}, s, "Sam"));
    // A name that itself holds the placeholder is not expanded again.
    EXPECT_FALSE(GoalCheck::check({{"type", "find"}, {"string", "{username}"}, {"value", 1}}, s, "{username}"));
}

// Each sample breaks at a different depth: no object at all, a wordlist that is a string, entries
// of the wrong type, and a position without y. The down goal reaches the deepest of these because
// it reads the positions.
TEST(GoalCheckTest, MalformedStatisticsMeetNothingAndDoNotThrow)
{
    const json goal = {{"type", "down"}, {"value", 1}};
    for (const json& s : {
             json(nullptr),
             json("stats"),
             json {{"wordlist", "cat"}},
             json {{"wordlist", {1, json {{"word", 5}}}}},
             json {{"wordlist", {json {{"word", "dog"}, {"positions", {json {{"x", 0}}, json {{"x", 0}, {"y", 1}}}}}}}},
         }) {
        EXPECT_FALSE(GoalCheck::check(goal, s, "")) << s.dump();
        // None of the samples has a score, so a goal of one point must fail quietly as well.
        EXPECT_FALSE(GoalCheck::check({{"type", "points"}, {"value", 1}}, s, "")) << s.dump();
    }
}
