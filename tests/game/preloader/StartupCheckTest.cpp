// Start-up's check of the install and its error screen: each missing part named, and a message
// that fits the screen in the built-in font.
#include "game/preloader/StartupCheck.hpp"
#include "game/preloader/StartupErrorScreen.hpp"

#include "game/data/TempFolder.hpp"
#include "engine/classic/ClassicText.hpp"

#include <gtest/gtest.h>

#include <cmath>

using glimmet::StartupCheck;
using glimmet::StartupErrorScreen;

// Each row builds a complete install, takes away at most one part and checks both the name and the
// reason. Names are relative to the install, and a folder's name ends in a slash.
TEST(StartupCheck, NamesTheFirstMissingOrEmptyPartOfTheInstall)
{
    const struct {
        const char* name;
        const char* removed; // under _assets/; a folder's files only when `emptied`
        bool emptied;
        const char* file;    // empty: nothing missing
        const char* reason;
    } cases[] = {
        {"whole", "", false, "", ""},
        {"no config", "config.xml", false, "_assets/config.xml", "is missing"},
        {"no textures", "textures", false, "_assets/textures/", "is missing"},
        {"no fonts", "fonts", false, "_assets/fonts/", "is missing"},
        {"no dictionaries", "dictionaries", false, "_assets/dictionaries/", "is missing"},
        {"empty fonts", "fonts", true, "_assets/fonts/", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that what one row removes is not missing in the next.
        const glimmet::test::TempFolder install;
        install.write("_assets/config.xml", "<xml/>");
        for (const char* file : {"textures/letters.xml", "fonts/body.fnt", "dictionaries/en_GB/en_GB.dic"})
            install.write(std::string("_assets/") + file, "x");
        // An empty name leaves the install whole. Without this check the joined path would be
        // _assets itself and all of it would be removed.
        if (*c.removed != '\0') {
            const auto path = install.path() / "_assets" / c.removed;
            std::filesystem::remove_all(path);
            // Made again without files, the folder exists and must be reported as empty instead of
            // missing.
            if (c.emptied)
                std::filesystem::create_directory(path);
        }
        // The install's path is handed over with its closing slash.
        const auto failure = StartupCheck::missingAsset(install.path().string() + "/");
        if (*c.file == '\0') {
            EXPECT_FALSE(failure);
            continue;
        }
        // Stops the test here if nothing was reported, as the lines below read through the result.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, c.file);
        EXPECT_EQ(failure->reason, c.reason);
    }
}

TEST(StartupErrorScreen, WrapsAtSpacesAndCutsAWordLongerThanALine)
{
    const struct {
        const char* text;
        std::size_t columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"a b c", 3, {"a b", "c"}},
        {"_assets/dictionaries/ is missing", 10, {"_assets/di", "ctionaries", "/ is", "missing"}},
        {"fits", 10, {"fits"}},
        {"", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StartupErrorScreen::wrap(c.text, c.columns), c.lines);
    }
}

TEST(StartupErrorScreen, ShowsTheFileAndTheFixWithinTheScreen)
{
    const StartupCheck::Failure failure{"_assets/dictionaries/", "is missing"};
    // Wide and upright screens; the 480 wide one leaves the least room for a line.
    for (const auto& [width, height] : {std::pair{800, 480}, {1280, 800}, {480, 800}, {2048, 1536}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const StartupErrorScreen screen(failure, width, height);
        // Joining the lines with spaces undoes the wrapping, so a sentence is found wherever it
        // was broken. A path cut in the middle would get a space inside it and fail the search, so
        // this also shows that the path stays in one piece.
        std::string all;
        for (const auto& line : screen.lines())
            all += line + " ";
        EXPECT_NE(all.find(StartupErrorScreen::TITLE), std::string::npos) << all;
        EXPECT_NE(all.find("_assets/dictionaries/ is missing."), std::string::npos) << all;
        EXPECT_NE(all.find("Reinstall the game"), std::string::npos) << all;
        // All the children are held to the screen's edges, not only the texts.
        for (const auto& child : screen.children()) {
            const auto bounds = child->bounds();
            EXPECT_GE(bounds.x, 0);
            EXPECT_GE(bounds.y, 0);
            EXPECT_LE(bounds.x + bounds.width, static_cast<float>(width));
            EXPECT_LE(bounds.y + bounds.height, static_cast<float>(height));
            // Whole-pixel cells keep the pixel font crisp.
            if (const auto* text = dynamic_cast<const glimmet::engine::ClassicText*>(child.get())) {
                EXPECT_EQ(text->cell(), std::round(text->cell()));
                // The left edge must be whole as well: whole cells starting at a fraction would
                // still fall between pixels.
                EXPECT_EQ(text->x, std::round(text->x));
            }
        }
    }
}
