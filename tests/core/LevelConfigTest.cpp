// Tests of rules records: switches, numbers, defaults from the settings and completion.
#include "core/LevelConfig.hpp"

#include <gtest/gtest.h>

#include <map>

using glimmet::core::LevelConfig;
using nlohmann::json;

TEST(LevelConfigTest, SwitchesAreOnForTrueAndNonZeroNumbers)
{
    const json config = {{"t", true}, {"one", 1}, {"two", 2}, {"half", 0.5}, {"f", false}, {"zero", 0},
        {"text", "1"}, {"null", nullptr}, {"list", {1}}};
    for (const char* on : {"t", "one", "two", "half"})
        EXPECT_TRUE(LevelConfig::isOn(config, on)) << on;
    for (const char* off : {"f", "zero", "text", "null", "list", "missing"})
        EXPECT_FALSE(LevelConfig::isOn(config, off)) << off;
    EXPECT_FALSE(LevelConfig::isOn(json::array({1}), "t"));
}

TEST(LevelConfigTest, NumbersFallBackWhenMissingOrNotNumbers)
{
    const json config = {{"n", 7}, {"d", 2.5}, {"b", true}, {"s", "3"}};
    EXPECT_EQ(LevelConfig::number(config, "n"), 7);
    EXPECT_EQ(LevelConfig::number(config, "d"), 2.5);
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
    const auto defaults = LevelConfig::defaults([&](const std::string& key) {
        const auto it = settings.find(key);
        return it == settings.end() ? json() : it->second;
    });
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
    EXPECT_EQ(LevelConfig::complete(level, "broken"), level);
}
