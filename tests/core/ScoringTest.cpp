// Tests of word values: letter points, length factor, tile multipliers, flush and keyword bonuses.
#include "core/Scoring.hpp"

#include <gtest/gtest.h>

using glimmet::core::Scoring;
using glimmet::core::WordRules;
using nlohmann::json;

namespace {

// Letters worth 1, 2, 1, 1 and 3.
const std::string WORD = "acaeb";
// One multiplier per tile. The double sits on the second letter but doubles the whole word, not
// that letter.
const std::vector<int> ONE_DOUBLE {1, 2, 1, 1, 1};
const std::vector<int> MIXED_COLOURS {0, 1, 0, 2, 0};
const std::vector<int> SAME_COLOURS {3, 3, 3, 3, 3};

// The length factor starts at 5 letters, exactly the length of WORD, so raising that limit by one
// switches it off.
json rules()
{
    return {{"wordMultiply", true}, {"minWordMultiplyLength", 5}, {"multipliers", true}, {"bonusFlush", true},
        {"minFlushLength", 3}, {"bonusKeyword", true}};
}

} // namespace

TEST(ScoringTest, TheWorkedExample)
{
    // The letters sum to 8, and the factor is 5 letters x 2 for the double, which gives 80.
    const auto plain = Scoring::score(WORD, MIXED_COLOURS, ONE_DOUBLE, true, false, WordRules::read(rules()));
    EXPECT_EQ(plain.sum, 8);
    EXPECT_EQ(plain.factor, 10);
    EXPECT_FALSE(plain.flush);
    EXPECT_EQ(plain.value, 80);

    // One colour adds the flush bonus after multiplying: 80 + 15 = 95.
    const auto flush = Scoring::score(WORD, SAME_COLOURS, ONE_DOUBLE, true, false, WordRules::read(rules()));
    EXPECT_TRUE(flush.flush);
    EXPECT_EQ(flush.bonus, Scoring::POINTS_BONUS_FLUSH);
    EXPECT_EQ(flush.value, 95);

    // A misspelt word costs its plain letter sum, with no factor, and earns neither bonus even
    // though its colours match and it is flagged as a keyword.
    const auto misspelt = Scoring::score(WORD, SAME_COLOURS, ONE_DOUBLE, false, true, WordRules::read(rules()));
    EXPECT_EQ(misspelt.value, -8);
    EXPECT_FALSE(misspelt.flush);
    EXPECT_FALSE(misspelt.keyword);
}

TEST(ScoringTest, EachRuleSwitchesItsPartOff)
{
    struct Case {
        const char* rule;
        json value;
        long long expected;
    };
    // Same colours, a keyword and one double: 8 x 5 x 2 + 10 + 15 with everything on.
    const Case cases[] = {
        {"", nullptr, 105},
        {"multipliers", false, 65},
        {"wordMultiply", 0, 41},
        {"minWordMultiplyLength", 6, 41},
        {"bonusFlush", false, 90},
        {"minFlushLength", 6, 90},
        {"bonusKeyword", false, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each row starts from the full rules and changes one of them; the row with no name keeps
        // them all. Without multipliers the value is 8 x 5 + 25 = 65, and without the length
        // factor 8 x 2 + 25 = 41.
        json config = rules();
        if (*c.rule)
            config[c.rule] = c.value;
        EXPECT_EQ(Scoring::score(WORD, SAME_COLOURS, ONE_DOUBLE, true, true, WordRules::read(config)).value, c.expected);
    }
}

TEST(ScoringTest, AOneColourWordShorterThanTheFlushLengthIsNoFlush)
{
    // Two letters miss both minimum lengths, so only the letter sum 1 + 1 is left.
    const auto two = Scoring::score("at", {1, 1}, {1, 1}, true, false, WordRules::read(rules()));
    EXPECT_FALSE(two.flush);
    EXPECT_EQ(two.value, 2);
}

TEST(ScoringTest, AbsurdMultipliersSaturateInsteadOfWrapping)
{
    // Forty multipliers of 1000 make a product of 10 to the 120th, far beyond a long long.
    const std::vector<int> huge(40, 1000);
    json config = rules();
    config["maxWordLength"] = 100;
    const auto result = Scoring::score(std::string(40, 'q'), std::vector<int>(40, 0), huge, true, false, WordRules::read(config));
    EXPECT_GT(result.value, 0);
}
