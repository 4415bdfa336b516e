// Tests of rules records: switches, numbers, defaults from the settings and completion.
#include "core/LevelConfig.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>

using glimmet::core::LevelConfig;
using nlohmann::json;

// Checks how rules records are read from JSON, built from settings and laid over each other.
// Switches and numbers are looked up one key at a time and must cope with absent keys and records
// that are no objects. Completion lets the level's own values win over the defaults, while
// tournament params replace values only for rules the defaults already hold. Whole records are
// compared, so an extra or lost key fails a test just as a wrong value does.
TEST(LevelConfigTest, SwitchesAreOnOnlyForTrueAndOne)
{
    struct Case {
        json value;
        bool on;
    };
    // 2 and 0.5 were once read as on: a level holding wordMultiply 2 multiplied its words.
    const Case cases[] = {
        {true, true}, {1, true}, {1.0, true}, {2, false}, {0.5, false}, {-1, false}, {false, false}, {0, false},
        {"1", false}, {"true", false}, {nullptr, false}, {json::array({1}), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        // A NaN dumps as null, so a failure traced as null can come from either the nullptr row or
        // the NaN row.
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(LevelConfig::isOn(json {{"rule", c.value}}, "rule"), c.on);
    }
    EXPECT_FALSE(LevelConfig::isOn(json {{"rule", true}}, "missing"));
    // An array has no keys, so the lookup has to give off instead of throwing.
    EXPECT_FALSE(LevelConfig::isOn(json::array({1}), "rule"));
}

TEST(LevelConfigTest, NumbersFallBackWhenMissingOrNotNumbers)
{
    const json config = {{"n", 7}, {"d", 2.5}, {"b", true}, {"s", "3"}};
    EXPECT_EQ(LevelConfig::number(config, "n"), 7);
    EXPECT_EQ(LevelConfig::number(config, "d"), 2.5);
    // A boolean counts as a number, true being 1, but the text "3" is not parsed and gives the
    // fallback.
    EXPECT_EQ(LevelConfig::number(config, "b"), 1);
    EXPECT_EQ(LevelConfig::number(config, "s", -1), -1);
    EXPECT_EQ(LevelConfig::number(config, "missing", 9), 9);
    EXPECT_EQ(LevelConfig::number(nullptr, "n", 4), 4);
}

TEST(LevelConfigTest, DefaultsComeFromTheSettings)
{
    const std::map<std::string, json> settings {
        {"default-setting-diagonals", 1},
        {"default-setting-multipliers", 0},
        {"default-setting-wordMultiply", "yes"},
        {"default-setting-wordRepeat", ""},
        {"default-setting-bonusFlush", 2},
        {"default-setting-minWordLength", 3},
        {"default-setting-maxWordLength", "15"},
        {"default-setting-minFlushLength", "many"},
        {"default-setting-time", 120},
    };
    // The lookup answers null for a key it does not hold; bonusKeyword and minWordMultiplyLength
    // take that path and end as false and 0.
    const auto defaults = LevelConfig::defaults([&](const std::string& key) {
        const auto it = settings.find(key);
        return it == settings.end() ? json() : it->second;
    });
    // JSON keeps booleans and numbers apart, so the switches must come out as real booleans, not 1
    // or 0. Settings are read more loosely than rules: 2 and "yes" turn a switch on here, though
    // isOn refuses both. The text "15" becomes 15 and "many" becomes 0.
    const json expected = {
        {"diagonals", true}, {"multipliers", false}, {"wordMultiply", true}, {"wordRepeat", false},
        {"bonusKeyword", false}, {"bonusFlush", true},
        {"minWordLength", 3}, {"maxWordLength", 15}, {"minWordMultiplyLength", 0}, {"minFlushLength", 0},
        {"time", 120}, {"stars", {1, 100, 250}}, {"colours", 5},
    };
    EXPECT_EQ(defaults, expected);
}

TEST(LevelConfigTest, CompletionAddsOnlyMissingRules)
{
    const json defaults = {{"time", 120}, {"diagonals", true}, {"colours", 5}};
    const json level = {{"name", "Tiny"}, {"time", 60}, {"diagonals", false}};
    const json expected = {{"name", "Tiny"}, {"time", 60}, {"diagonals", false}, {"colours", 5}};
    EXPECT_EQ(LevelConfig::complete(level, defaults), expected);
    EXPECT_EQ(LevelConfig::complete(nullptr, defaults), defaults);
    // Defaults that are no object add nothing, and the level comes back as it was.
    EXPECT_EQ(LevelConfig::complete(level, "broken"), level);
}

TEST(LevelConfigTest, TournamentParamsSetOnlyDefaultRules)
{
    const json defaults = {{"diagonals", true}, {"minWordLength", 3}, {"time", 120}, {"colours", 5}};
    struct Case {
        const char* params;
        json expected;
    };
    // In the first row foo is dropped because the defaults lack it, and time becomes 90 from the
    // third argument. The 0 for diagonals stays a number, which JSON does not hold equal to false.
    // Blanks around a name and its value are trimmed, so " minWordLength : 2.5 " sets 2.5.
    const Case cases[] = {
        {"diagonals:0,minWordLength:4,foo:9", {{"diagonals", 0}, {"minWordLength", 4}, {"time", 90}, {"colours", 5}}},
        {"", {{"diagonals", true}, {"minWordLength", 3}, {"time", 90}, {"colours", 5}}},
        // The value is the text between the first and the second colon; a text stays a text.
        {"minWordLength:5:7,colours:many", {{"diagonals", true}, {"minWordLength", 5}, {"time", 90}, {"colours", "many"}}},
        // "time" is the tournament's own whatever params say; an item without a colon is skipped.
        {"time:10,diagonals,, minWordLength : 2.5 ", {{"diagonals", true}, {"minWordLength", 2.5}, {"time", 90}, {"colours", 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(LevelConfig::fromParams(defaults, c.params, 90), c.expected);
    }
    EXPECT_EQ(defaults.at("minWordLength"), 3);
    // Null defaults hold no rule that params could set, so diagonals is dropped and the time alone
    // remains.
    EXPECT_EQ(LevelConfig::fromParams(nullptr, "diagonals:1", 60), (json {{"time", 60}}));
}
