// Tests of the style sheet: fallbacks, replacement and scaling of sizes to the tile.
#include "game/data/Stylesheet.hpp"

#include <gtest/gtest.h>

using glimmet::Stylesheet;
using glimmet::TextStyle;

TEST(StylesheetTest, MissingStylesFallBackToGenericBody)
{
    const Stylesheet styles;
    const TextStyle body = styles.getStyle("generic", "body");
    // This is the value every missed lookup comes back to. Full equality means that font, colour,
    // size and both alignments are covered.
    EXPECT_EQ(body, (TextStyle {Stylesheet::TITLE_FONT, 0x5E5E5E, 18, "center", "top"}));
    // An unknown group and, on the next line, an unknown name in a known group both end at the
    // same fallback.
    EXPECT_EQ(styles.getStyle("nogroup", "body"), body);
    EXPECT_EQ(styles.getStyle("game", "noname"), body);
    EXPECT_EQ(styles.getStyle("header", "title"), (TextStyle {Stylesheet::BODY_FONT, 16777215, 40, "center", "center"}));
    EXPECT_EQ(styles.getStyle("overlay", "title-two").color, 0x6E6E6E);
}

TEST(StylesheetTest, SetStyleAddsGroupsAndReplaces)
{
    Stylesheet styles;
    styles.setStyle("custom", "big", {Stylesheet::BODY_FONT, 1, 50, "left", "bottom"});
    EXPECT_TRUE(styles.hasStyle("custom", "big"));
    // A failed insert would fall back to generic body with size 18, so 50 proves that the new
    // style was stored.
    EXPECT_EQ(styles.getStyle("custom", "big").size, 50);
    styles.setStyle("menu", "label", {Stylesheet::BODY_FONT, 2, 10, "right", "top"});
    EXPECT_EQ(styles.getStyle("menu", "label").color, 2);
}

TEST(StylesheetTest, ColoursAndTheirHexForm)
{
    const Stylesheet styles;
    EXPECT_EQ(styles.getColour("gold"), 16763904);
    EXPECT_EQ(styles.getColourHex("gold"), "ffcc00");
    EXPECT_EQ(styles.getColour("purple"), 52224);
    // 52224 is 0x00CC00. The hex form is not padded to six digits, so the leading zeros are lost
    // and "cc00" remains.
    EXPECT_EQ(styles.getColourHex("purple"), "cc00");
    EXPECT_EQ(Stylesheet::hex(0), "0");
    EXPECT_EQ(Stylesheet::hex(0x00FF80), "ff80");
}

TEST(StylesheetTest, FontScalesApplyOnceToTheTileSize)
{
    Stylesheet styles;
    styles.setFontScales(78);
    EXPECT_EQ(styles.getStyle("game", "text-left").size, 28);
    EXPECT_EQ(styles.getStyle("overlay", "title").size, 52);
    EXPECT_EQ(styles.getStyle("tile", "multiplier").size, 18);
    // Setting the same tile size again must start from the unscaled sizes. Scaling the already
    // scaled 28 would let fonts drift with each call.
    styles.setFontScales(78);
    EXPECT_EQ(styles.getStyle("game", "text-left").size, 28);

    // The record carries the scaled size, so whoever reads the JSON must not scale it again.
    const auto record = styles.getStyle("game", "text-left").toJson();
    EXPECT_EQ(record["font"], Stylesheet::TITLE_FONT);
    EXPECT_EQ(record["size"], 28);
    EXPECT_EQ(record["hAlign"], "left");
}
