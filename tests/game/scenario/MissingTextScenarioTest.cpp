// Every text on the screens a player meets first comes from the text table: no "N/A" anywhere.
#include "game/scenario/DumpTree.hpp"
#include "game/scenario/HeadlessRun.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using glimmet::testing::dumpOf;
using glimmet::testing::HeadlessRun;
using glimmet::testing::pageOf;
using glimmet::testing::textStrings;

namespace {

const char* TWO_PROFILES =
    R"({"users":[{"name":"ANN LEE","accessID":"A","palette":"2","sfx":"1","music":"1","language":"en_US","keywords":[],)"
    R"("date":"Sun Apr 20 13:57:14 GMT+0100 2014"},{"name":"BOB","accessID":"B","palette":"0","sfx":"1","music":"1",)"
    R"("language":"en_GB","keywords":[],"date":"Mon Apr 21 10:00:00 GMT+0100 2014"}],"userID":"0","tutorial":"1"})";

} // namespace

TEST(MissingTextScenario, FirstRunMenuAndProfileScreensShowNoMissingTextAndTheAddLabelOnOneLine)
{
    for (const char* size : {"1280x800", "800x480"}) {
        SCOPED_TRACE(size);
        HeadlessRun first(std::string("texts-first-") + size);
        ASSERT_EQ(first.run("8 dump welcome\n", 500, std::string("--size ") + size), 0);
        EXPECT_EQ(pageOf(dumpOf(first, "welcome")), "profiles-first");
        const auto welcome = textStrings(dumpOf(first, "welcome"));
        EXPECT_FALSE(welcome.empty());
        for (const auto& text : welcome)
            EXPECT_EQ(text.find("N/A"), std::string::npos) << text;

        HeadlessRun later(std::string("texts-menu-") + size);
        std::ofstream(later.folder / "save" / "glimmet.json") << TWO_PROFILES;
        // The profiles entry is the last of the menu's row: a tap near the row's right end, half way down.
        const bool large = std::string(size) == "1280x800";
        const std::string tap = large ? "9 tap 1094 400\n" : "9 tap 685 240\n";
        ASSERT_EQ(later.run("8 dump menu\n" + tap + "12 dump profiles\n", 760, std::string("--size ") + size), 0);
        EXPECT_EQ(pageOf(dumpOf(later, "menu")), "home");
        EXPECT_EQ(pageOf(dumpOf(later, "profiles")), "profiles");
        for (const char* dump : {"menu", "profiles"}) {
            SCOPED_TRACE(dump);
            const auto texts = textStrings(dumpOf(later, dump));
            EXPECT_FALSE(texts.empty());
            for (const auto& text : texts)
                EXPECT_EQ(text.find("N/A"), std::string::npos) << text;
        }
        // The footer's label fits its 3-tile button without wrapping: as tall as the card's one-line label.
        const auto profiles = dumpOf(later, "profiles");
        const auto glyphHeight = [&](const std::string& wanted) {
            for (const auto& text : glimmet::testing::texts(profiles))
                if (text.value("text", "") == wanted && text.contains("glyphs"))
                    return text["glyphs"]["height"].get<double>();
            ADD_FAILURE() << "no text " << wanted;
            return 0.0;
        };
        EXPECT_NEAR(glyphHeight("ADD"), glyphHeight("EDIT"), 2);
    }
}
