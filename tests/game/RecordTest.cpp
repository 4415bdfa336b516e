// Tests of the tolerant record reads and of how a record value reads on screen.
#include "game/Record.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>

using glimmet::Record;
using nlohmann::json;

TEST(RecordTest, ValuesReadAsThePlayerSeesThem)
{
    // The largest unsigned value keeps its last digit, which a trip through double would round up
    // to 6. Numbers are written without an exponent but with enough digits to read back the same,
    // so 0.1 + 0.2 shows its full tail. Infinity and NaN give no text, and a byte that is not
    // UTF-8 becomes the replacement character.
    const struct {
        json value;
        std::string shown;
    } cases[] = {
        {json(), ""},
        {json("text"), "text"},
        {json(""), ""},
        {json(0), "0"},
        {json(-12), "-12"},
        {json(18446744073709551615ull), "18446744073709551615"},
        {json(3.0), "3"},
        {json(-0.0), "0"},
        {json(2.5), "2.5"},
        {json(0.1), "0.1"},
        {json(4.33), "4.33"},
        {json(0.1 + 0.2), "0.30000000000000004"},
        {json(1e20), "100000000000000000000"},
        {json(1e-7), "0.0000001"},
        {json(std::numeric_limits<double>::infinity()), ""},
        {json(std::numeric_limits<double>::quiet_NaN()), ""},
        {json(true), "true"},
        {json::array({1, "a"}), "[1,\"a\"]"},
        {json::array({std::string("\xff")}), "[\"\xEF\xBF\xBD\"]"},
    };
    for (const auto& c : cases) {
        // By default dump throws on invalid UTF-8, and the \xff case would stop the test here.
        SCOPED_TRACE(c.value.dump(-1, ' ', false, json::error_handler_t::replace));
        EXPECT_EQ(Record::asText(c.value), c.shown);
    }
}

TEST(RecordTest, EveryFiniteNumberReadsBackTheSame)
{
    for (const double number : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::min(), 1.0 / 3, 123456789.125}) {
        SCOPED_TRACE(number);
        const std::string text = Record::numberText(number);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('e'), std::string::npos);
        // from_chars leaves its target alone on failure, so a text it cannot read shows up as 0.
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, number);
    }
}

// Fractions are cut toward zero, and values beyond the range stop at its ends. The limit has to
// apply before the cast, as converting an out-of-range double to int is undefined. NaN and the
// text "12" give the default, 7.
TEST(RecordTest, IntegersSaturateInsteadOfOverflowing)
{
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    const struct {
        json value;
        int expected;
    } cases[] = {
        {1e300, MAX},
        {-1e300, MIN},
        {2147483647.5, MAX},
        {-2147483648.9, MIN},
        {2147483646.9, 2147483646},
        {-3.7, -3},
        {std::numeric_limits<double>::quiet_NaN(), 7},
        {std::numeric_limits<double>::infinity(), MAX},
        {"12", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(Record::integer(json{{"n", c.value}}, "n", 7), c.expected);
    }
}
