// Access ids: form, the call counter, low bytes of wide characters, and the number text they digest.
#include "game/data/GUID.hpp"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <regex>

namespace glimmet {
namespace {

TEST(GUIDTest, CreateGivesThirtySixUpperCaseCharactersInFiveGroups)
{
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    const std::string first = GUID::create();
    const std::string second = GUID::create();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}

TEST(GUIDTest, DigestsTheSourceTextAndKeepsTheFirstThirtyTwoDigits)
{
    // Time 0, no summary, random 0 and counter 0 make the source "000", whose SHA-1 is
    // 8aefb06c426e07a0a671a1e2488b4858d694a730.
    EXPECT_EQ(GUID::sourceBytes(0, "", 0.0, 0), "000");
    EXPECT_EQ(GUID::createFrom(0, "", 0.0, 0), "8AEFB06C-426E-07A0-A671-A1E2488B4858");
}

TEST(GUIDTest, SameMomentAndRandomNumberDifferByTheCounter)
{
    const std::int64_t now = 1398000000000;
    EXPECT_NE(GUID::createFrom(now, "Linux", 0.25, 0), GUID::createFrom(now, "Linux", 0.25, 1));
    EXPECT_EQ(GUID::createFrom(now, "Linux", 0.25, 7), GUID::createFrom(now, "Linux", 0.25, 7));
}

TEST(GUIDTest, WideCharactersAreDigestedFromTheirLowByte)
{
    // U+0141 "Ł" has the low byte 0x41, "A"; U+1F600 is the UTF-16 pair D83D DE00.
    EXPECT_EQ(GUID::sourceBytes(5, "\xC5\x81", 0.0, 0), GUID::sourceBytes(5, "A", 0.0, 0));
    EXPECT_EQ(GUID::createFrom(5, "\xC5\x81", 0.0, 0), GUID::createFrom(5, "A", 0.0, 0));
    EXPECT_EQ(GUID::sourceBytes(5, "\xF0\x9F\x98\x80", 0.0, 0), std::string("5\x3D\x00" "00", 5));
    // A byte that begins no valid sequence stands for itself.
    EXPECT_EQ(GUID::sourceBytes(5, "\xC5z", 0.0, 0), "5\xC5z00");
}

TEST(GUIDTest, NumberTextFollowsTheWebRuntimes)
{
    const std::vector<std::pair<double, std::string>> cases = {
        { 0.0, "0" },
        { 123.0, "123" },
        { 1.5, "1.5" },
        { -2.25, "-2.25" },
        { 1e20, "100000000000000000000" },
        { 1e21, "1e+21" },
        { 0.000001, "0.000001" },
        { 1e-7, "1e-7" },
        { 1.2345678901234567e+307, "1.2345678901234567e+307" },
        { std::numeric_limits<double>::max(), "1.7976931348623157e+308" },
        { 5e-324, "5e-324" },
        { 0.5 * std::numeric_limits<double>::max(), "8.988465674311579e+307" },
        { std::nan(""), "NaN" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GUID::numberToString(value), text);
}

} // namespace
} // namespace glimmet
