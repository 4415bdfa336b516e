// Tests of how setting texts read: the numbers, the near-numbers that stay texts, blanks.
#include "core/SettingValue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using glimmet::core::SettingValue;
using nlohmann::json;

// Checks which setting texts turn into JSON numbers and which stay texts, by reading each text and
// comparing both type and value.
TEST(SettingValueTest, WholeDecimalNumbersBecomeNumbersAndEverythingElseStaysText)
{
    const std::vector<std::pair<std::string, json>> cases = {
        {"12", 12}, {" 12 ", 12}, {"\t-3\n", -3}, {"+4", 4}, {"1.5", 1.5}, {".5", 0.5}, {"2e3", 2000.0},
        {"", 0}, {"   ", 0}, {"12a", "12a"}, {"1,1.5,2", "1,1.5,2"}, {"0,1", "0,1"}, {"1 2", "1 2"},
        {"inf", "inf"}, {"nan", "nan"}, {"0x1F", "0x1F"}, {"-", "-"}, {".", "."}, {"1e", "1e"}, {"home", "home"},
        {"99999999999999999999", 1e20}, {"1e999", "1e999"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("'" + text + "'");
        const json value = SettingValue::read(text);
        // JSON equality holds 12 and 12.0 equal, so the type is compared too: "12" must give an
        // integer and "2e3" a floating number.
        EXPECT_EQ(value.type(), expected.type());
        EXPECT_EQ(value, expected);
    }
}
