// Tests of Helper's services: grid geometry, texts, units, placeholders, dates and the bus.
#include "engine/log/Log.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/Units.hpp"
#include "game/data/Stylesheet.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using glimmet::services;
using glimmet::Assets;
using glimmet::Constants;
using glimmet::Helper;
using nlohmann::json;

namespace {

// A failed ASSERT leaves just this helper, so the calling test still goes on to its own checks.
void loadConfig(const std::string& text)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    ASSERT_TRUE(Assets::configProcess(doc));
}

// Dates are local time: the tests fix the zone so that the texts are the same on every machine.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        // Copied into a string before setenv runs, since the pointer from getenv may go stale once
        // the environment changes.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone()
    {
        // A zone that was unset is unset again, because an empty TZ is a setting of its own.
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

} // namespace

// The borders are half of what the tiles leave over: with 15x10 tiles of 78 at 1280x800, (1280 -
// 1170) / 2 = 55 and (800 - 780) / 2 = 10. In each row dead-columns equals columns minus rows, and
// also dead-right minus dead-left: 15 - 10 = 9 - 4 = 5.
TEST(HelperTest, GridGeometryFollowsTheScreen)
{
    struct Case {
        int width, height, columns, rows;
        int tileSize, borderX, borderY, deadColumns, deadLeft, deadRight;
        // Expected as tile size over 110, held between 0.5 and 1: 78 / 110 stands, 46 / 110 is
        // about 0.42 and becomes 0.5, and 156 / 110 is about 1.42 and becomes 1.
        double atlasScale;
    };
    const Case cases[] = {
        {1280, 800, 15, 10, 78, 55, 10, 5, 4, 9, 78 / 110.0},
        {800, 480, 15, 10, 46, 55, 10, 5, 4, 9, 0.5},
        {1280, 800, 16, 10, 78, 16, 10, 6, 4, 10, 78 / 110.0},
        {2560, 1600, 15, 10, 156, 110, 20, 5, 4, 9, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.columns));
        loadConfig("<xml><config><item id='grid-columns'>" + std::to_string(c.columns) + "</item><item id='grid-rows'>"
            + std::to_string(c.rows) + "</item></config></xml>");
        // calculateGridSize takes no arguments: config and sizes must be in place before it is
        // called.
        services().screenWidth = services().stageWidth = c.width;
        services().screenHeight = services().stageHeight = c.height;
        Helper::calculateGridSize();
        EXPECT_EQ(Helper::tileSize(), c.tileSize);
        EXPECT_EQ(services().gridInfo["borderX"], c.borderX);
        EXPECT_EQ(services().gridInfo["borderY"], c.borderY);
        EXPECT_EQ(services().gridInfo["dead-columns"], c.deadColumns);
        EXPECT_EQ(services().gridInfo["dead-left"], c.deadLeft);
        EXPECT_EQ(services().gridInfo["dead-right"], c.deadRight);
        EXPECT_DOUBLE_EQ(Helper::computeAtlasScale(c.tileSize), c.atlasScale);
    }
}

// The share is turned into pixels in the same field it came from, so a second call must not scale
// it again: 5 stays 5.
TEST(HelperTest, ShadowDistanceBecomesPixelsOnce)
{
    loadConfig("<xml><config><item id='grid-columns'>15</item><item id='grid-rows'>10</item></config></xml>");
    services().shadowDistance = Constants::SHADOW_DISTANCE_SHARE;
    services().screenWidth = services().stageWidth = 1280;
    services().screenHeight = services().stageHeight = 800;
    Helper::calculateGridSize();
    EXPECT_EQ(services().shadowDistance, 5);
    Helper::calculateGridSize();
    EXPECT_EQ(services().shadowDistance, 5);
}

TEST(HelperTest, BadGridSettingsKeepTheDefaultGrid)
{
    services().gridInfo = {{"columns", 15}, {"rows", 10}, {"factor", 0.98}};
    loadConfig("<xml><config><item id='grid-columns'>0</item><item id='grid-rows'>ten</item></config></xml>");
    services().screenWidth = services().stageWidth = 1280;
    services().screenHeight = services().stageHeight = 800;
    Helper::calculateGridSize();
    EXPECT_EQ(services().gridInfo["columns"], 15);
    EXPECT_EQ(services().gridInfo["rows"], 10);
    EXPECT_EQ(Helper::tileSize(), 78);
}

// In the refused rows both counts end at 15x10. Whether a grid is accepted also depends on the
// screen: 30x20 passes at 1280x800, where a row has 40 pixels, and falls back at 800x480, where it
// has 24.
TEST(HelperTest, GridSettingsThatCannotFitTheScreenFallBackToTheDefaultWithAWarning)
{
    struct Case {
        const char* columns;
        const char* rows;
        int width, height;
        int expectedColumns, expectedRows;
        bool warned;
    };
    const Case cases[] = {
        {"1", "1", 1280, 800, 15, 10, true},
        {"1000", "1000", 1280, 800, 15, 10, true},
        {"8", "10", 1280, 800, 15, 10, true},
        {"0", "ten", 1280, 800, 15, 10, true},
        {"30", "20", 1280, 800, 30, 20, false},
        {"30", "20", 800, 480, 15, 10, true},
        {"12", "8", 800, 480, 12, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.columns) + "x" + c.rows + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        // An accepted row leaves its own grid behind, such as 30x20, so the default is put back
        // before the next one.
        services().gridInfo = {{"columns", 15}, {"rows", 10}, {"factor", 0.98}};
        loadConfig(std::string("<xml><config><item id='grid-columns'>") + c.columns + "</item><item id='grid-rows'>" + c.rows
                   + "</item></config></xml>");
        services().screenWidth = services().stageWidth = c.width;
        services().screenHeight = services().stageHeight = c.height;
        std::vector<std::string> warnings;
        {
            // The lambda writes to warnings by reference; the inner block ends the watch while
            // that vector still exists, right after the grid call.
            const auto watch = glimmet::engine::Log::observe([&warnings](glimmet::engine::LogLevel level, std::string_view line) {
                if (level == glimmet::engine::LogLevel::Warning)
                    warnings.emplace_back(line);
            });
            Helper::calculateGridSize();
        }
        EXPECT_EQ(services().gridInfo["columns"], c.expectedColumns);
        EXPECT_EQ(services().gridInfo["rows"], c.expectedRows);
        EXPECT_GE(Helper::tileSize(), Helper::MIN_TILE_SIZE);
        // ASSERT, because warnings[0] is read next. Two bad settings still give a single warning,
        // which quotes the config text as written, such as grid-columns "1000".
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find(std::string("grid-columns \"") + c.columns + "\""), std::string::npos) << warnings[0];
        }
    }
}

// Elsewhere a tile of 156 gives 1.0, so 0.5 here comes from the platform. EXPECT does not end the
// test, so the reset below runs on failure too.
TEST(HelperTest, AtlasScaleOnTheWebIsFixed)
{
    services().platform = "web";
    EXPECT_EQ(Helper::computeAtlasScale(156), 0.5);
    services().platform = "";
}

// 11, 12 and 13 take "th" despite their last digit, while 21, 22 and 23 go by it. With false as
// second argument the suffix comes back without the number.
TEST(HelperTest, PlacingSuffixes)
{
    const std::vector<std::pair<long, std::string>> cases = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {20, "20th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {111, "111st"}, {0, "0th"}, {-1, "-1th"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(Helper::getPlacingSuffix(n), text) << n;
    EXPECT_EQ(Helper::getPlacingSuffix(3, false), "rd");
}

// One counts as one whether it arrives as 1, 1.0 or the text "1"; null and words take the plural.
// Texts come back in capitals unless the last argument is false.
TEST(HelperTest, UnitsPickSingleOnlyForOne)
{
    loadConfig("<xml><dictionary><item id='units-points-single'>point</item>"
               "<item id='units-points-multiple'>points</item></dictionary></xml>");
    const std::vector<std::pair<json, std::string>> cases = {
        {1, "POINT"}, {"1", "POINT"}, {1.0, "POINT"}, {0, "POINTS"}, {2, "POINTS"}, {"2", "POINTS"}, {"one", "POINTS"}, {nullptr, "POINTS"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(Helper::getUnits(n, "points"), text) << n.dump();
    EXPECT_EQ(Helper::getUnits(1, "points", false), "point");
    EXPECT_EQ(Helper::getUnits(1, "unknown"), "N/A");
    // The words kept for boards choose as getUnits does.
    const glimmet::Units points("points");
    for (const long long n : {-1LL, 0LL, 1LL, 2LL, 1000LL})
        EXPECT_EQ(points.of(n), std::to_string(n) + " " + Helper::getUnits(n, "points")) << n;
    EXPECT_EQ(glimmet::Units("points", false).of(1), "1 point");
}

// Names match without regard to case, and a placeholder in capitals puts its value in capitals:
// {STRING} takes "string" and gives CAT. The record is changed in place and returned by reference;
// count, which is not text, stays a number.
TEST(HelperTest, ParseCurliesFillsKnownNamesAndLeavesOthers)
{
    json texts = {{"label", "Find '{STRING}' in {value} {units-words} {other}"}, {"count", 3}};
    const json values = {{"string", "cat"}, {"value", 3}, {"units-words", "words"}};
    json& result = Helper::parseCurlies(texts, values);
    EXPECT_EQ(&result, &texts);
    EXPECT_EQ(texts["label"], "Find 'CAT' in 3 words {other}");
    EXPECT_EQ(texts["count"], 3);

    // A lone string is filled like a record's texts. A whole double loses its fraction, so 12.0
    // reads 12.
    json single = "{score}/{SCORE}/{ratio}";
    Helper::parseCurlies(single, {{"score", 12.0}, {"ratio", 0.5}});
    EXPECT_EQ(single, "12/12/0.5");
}

// Longer tokens have to be handled before the shorter ones inside them: filling in YY first would
// turn YYYY into 1414. The result is in capitals, and DDth keeps two digits before its suffix, so
// 3 gives 03RD. The time is copied as written, with no shift for the zone. An unreadable date
// gives 00 for the day and nothing for month and year.
TEST(HelperTest, ConvertDateFollowsTheTokenOrder)
{
    loadConfig("<xml><config><item id='days'>Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday</item></config></xml>");
    const std::string date = "Sun Apr 20 13:57:14 GMT+0100 2014";
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {date, "DD/MM/YY", "20/04/14"},
        {date, "DAY DDth MMM", "SUNDAY 20TH APR"},
        {date, "DD-MM-YYYY TIME", "20-04-2014 13:57:14"},
        {"Thu Apr 3 09:00:00 GMT+0100 2014", "DDth", "03RD"},
        {"Mon Dec 1 09:00:00 GMT+0000 2025", "DAY DDth MMM YYYY", "MONDAY 01ST DEC 2025"},
        {"", "DD/MM/YY", "00//"},
        {"garbage", "DDth", "00TH"},
    };
    for (const auto& [input, format, expected] : cases)
        EXPECT_EQ(Helper::convertDate(input, format), expected) << input << " / " << format;
}

// The zone is one hour ahead of GMT in winter and two from the last Sunday of March to the last
// Sunday of October, so April reads +0200 and January +0100. A day the calendar lacks, such as
// 29-02-2015, gives an empty text.
TEST(HelperTest, LongDatesAndTournamentDates)
{
    LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(Helper::tournamentDateToString("20-04-2014"), "Sun Apr 20 00:00:00 GMT+0200 2014");
    EXPECT_EQ(Helper::tournamentDateToString("05/01.2015"), "Mon Jan 5 00:00:00 GMT+0100 2015");
    EXPECT_EQ(Helper::tournamentDateToString("29-02-2016"), "Mon Feb 29 00:00:00 GMT+0100 2016");
    for (const char* bad : {"", "2014-04-20", "32-01-2014", "00-01-2014", "29-02-2015", "01-13-2014", "1a-01-2014", "20-04-2014 "})
        EXPECT_EQ(Helper::tournamentDateToString(bad), "") << bad;

    // The current time cannot be fixed here, so the checks cover its shape: six parts, and a day
    // without a leading zero.
    const auto now = Helper::split(Helper::longDateNow(), ' ');
    ASSERT_EQ(now.size(), 6u);
    EXPECT_EQ(now[4].substr(0, 3), "GMT");
    EXPECT_EQ(now[5].size(), 4u);
    EXPECT_NE(now[2].front(), '0');
}

TEST(HelperTest, PlatformIdIsLowerCaseWithoutBlanks)
{
    EXPECT_EQ(Helper::generatePlatformID(), "linux-desktop-sdl");
    services().deviceName = "Android-Samsung Electronics-Mobile App";
    EXPECT_EQ(Helper::generatePlatformID(), "android-samsungelectronics-mobileapp");
}

// Positions count from 0 and story stands at 0 and 2, so 2 wins. An unlisted name gives 0 as well,
// the same as the first mode.
TEST(HelperTest, GameModeLookupTakesTheLastMatch)
{
    loadConfig("<xml><modes><item id='story'/><item id='timetrial'/><item id='story'/><item id='tournament'/></modes></xml>");
    EXPECT_EQ(Helper::gameModeLookup("story"), 2);
    EXPECT_EQ(Helper::gameModeLookup("timetrial"), 1);
    EXPECT_EQ(Helper::gameModeLookup("tournament"), 3);
    EXPECT_EQ(Helper::gameModeLookup("none"), 0);
}

// Hex texts have no prefix and no leading zeros, so 0x010101 reads "10101". The fallback for an
// unknown name is 52224, or cc00 in hex.
TEST(HelperTest, NamedColoursComeFromTheStylesheet)
{
    EXPECT_EQ(Helper::colour("grey"), 0x6E6E6E);
    EXPECT_EQ(Helper::colourHex("black"), "10101");
    EXPECT_EQ(Helper::colour("nope"), 52224);
    EXPECT_EQ(Helper::colourHex("nope"), "cc00");
}

// Listeners run in the order they subscribed and get the event by reference, so the second sees
// what the first wrote.
TEST(HelperTest, StageEventSharesOneParamsRecordAcrossListeners)
{
    std::vector<std::string> seen;
    auto first = services().bus.subscribe("testEvent", [&](glimmet::CustomEvent& event) {
        seen.push_back(event.method());
        event.params["touched"] = true;
    });
    auto second = services().bus.subscribe("testEvent", [&](glimmet::CustomEvent& event) {
        seen.push_back(event.params.value("touched", false) ? "saw change" : "no change");
    });
    Helper::stageEvent("testEvent", {{"method", "change"}});
    Helper::stageEvent("otherEvent", {{"method", "ignored"}});
    // Both lambdas hold seen by reference and must leave the bus before it goes out of scope.
    services().bus.unsubscribe(first);
    services().bus.unsubscribe(second);
    EXPECT_EQ(seen, (std::vector<std::string> {"change", "saw change"}));
}

// Accented letters change case, but ß and ÿ stay, as their capitals lie outside Latin-1. split
// keeps empty fields: "a,,b," gives four, and an empty text gives one.
TEST(HelperTest, StringTools)
{
    EXPECT_EQ(Helper::toUpper("français ß ÿ"), "FRANÇAIS ß ÿ");
    EXPECT_EQ(Helper::toLower("ÉCOLE Ñ"), "école ñ");
    EXPECT_EQ(Helper::trim("  a b \t\n"), "a b");
    EXPECT_EQ(Helper::trim(" \t "), "");
    EXPECT_EQ(Helper::split("a,,b,", ','), (std::vector<std::string> {"a", "", "b", ""}));
    EXPECT_EQ(Helper::split("", ','), (std::vector<std::string> {""}));
    std::string text = "aaa";
    // The search must go on after the inserted text; starting again at it would find a new "a"
    // without end.
    Helper::replaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    Helper::replaceAll(text, "", "x");
    EXPECT_EQ(text, "aaaaaa");
}
