// Tests of BMFont reading (text and XML) and of text layout in a box.
#include "engine/text/BitmapFont.hpp"

#include "engine/display/Printers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmet::engine;

namespace {

// A: 6 wide, B: 5 wide, space: blank; A then B kerns by -2. Line height 10 at size 10.
const char* const kTinyText = R"(info face="Tiny Sans" size=-10 bold=0
common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1
page id=0 file="tiny.png"
chars count=4
char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7 page=0 chnl=15
char id=66 x=8 y=0 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0 chnl=15
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15
char id=233 x=16 y=0 width=6 height=9 xoffset=0 yoffset=0 xadvance=7 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-2
)";

// Describes the same glyphs, page and kerning as kTinyText, so one set of expectations serves
// both. The size is 10 here and -10 there, and both must read as 10.
const char* const kTinyXml = R"(<?xml version="1.0"?>
<font>
  <info face="Tiny Sans" size="10"/>
  <common lineHeight="10" base="8" pages="1"/>
  <pages><page id="0" file="tiny.png"/></pages>
  <chars count="4">
    <char id="65" x="0" y="0" width="6" height="8" xoffset="0" yoffset="1" xadvance="7" page="0"/>
    <char id="66" x="8" y="0" width="5" height="8" xoffset="0" yoffset="1" xadvance="6" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0"/>
    <char id="233" x="16" y="0" width="6" height="9" xoffset="0" yoffset="0" xadvance="7" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-2"/></kernings>
</font>
)";

std::shared_ptr<BitmapFont> tinyFont()
{
    auto parsed = BitmapFont::parse(kTinyText);
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a pointer.
    EXPECT_TRUE(parsed.font) << parsed.error;
    return parsed.font;
}

} // namespace

TEST(BitmapFontTest, ReadsTextAndXmlFormsAlike)
{
    for (const char* source : {kTinyText, kTinyXml}) {
        SCOPED_TRACE(source);
        const auto parsed = BitmapFont::parse(source);
        ASSERT_TRUE(parsed.font) << parsed.error;
        const BitmapFont& font = *parsed.font;
        EXPECT_EQ(font.name(), "Tiny Sans");
        EXPECT_FLOAT_EQ(font.size(), 10);
        EXPECT_FLOAT_EQ(font.lineHeight(), 10);
        EXPECT_EQ(font.pageFiles(), (std::vector<std::string>{"tiny.png"}));
        const BitmapChar* b = font.getChar('B');
        ASSERT_TRUE(b);
        EXPECT_EQ(b->region, (Rectangle{8, 0, 5, 8}));
        EXPECT_FLOAT_EQ(b->yOffset, 1);
        EXPECT_FLOAT_EQ(b->xAdvance, 6);
        EXPECT_FLOAT_EQ(font.kerning('A', 'B'), -2);
        // Kerning belongs to an ordered pair: A then B is listed, B then A is not and gives 0.
        EXPECT_FLOAT_EQ(font.kerning('B', 'A'), 0);
        EXPECT_EQ(font.getChar('Z'), nullptr);
        ASSERT_TRUE(font.getChar(233)) << "a character past ASCII";
        EXPECT_FLOAT_EQ(font.getChar(233)->xAdvance, 7);
        EXPECT_FLOAT_EQ(font.kerning(233, 'A'), 0);
    }
}

TEST(BitmapFontTest, NamesFieldsItDoesNotKnowOncePerFile)
{
    // Holds two unknown attributes and one unknown element. Both char lines carry "glow", so a
    // reader that reported per line would name it twice.
    const auto parsed = BitmapFont::parse("info face=\"Glow\" size=8 spread=2\ncommon lineHeight=8 base=7\n"
                                          "page id=0 file=\"glow.png\"\ndistanceField fieldType=msdf\n"
                                          "char id=65 width=4 height=4 page=0 glow=1\nchar id=66 width=4 height=4 page=0 glow=1\n");
    ASSERT_TRUE(parsed.font) << parsed.error;
    // All unknown names share a single warning; the loop then looks for each name once and
    // searches again from just past the first hit to prove there is no second.
    ASSERT_EQ(parsed.warnings.size(), 1u);
    for (const char* name : {"info@spread", "distanceField", "char@glow"}) {
        SCOPED_TRACE(name);
        const std::string& warning = parsed.warnings[0];
        const auto first = warning.find(name);
        ASSERT_NE(first, std::string::npos) << warning;
        EXPECT_EQ(warning.find(name, first + 1), std::string::npos) << warning;
    }
    // These sources hold fields such as base, scaleW and chnl, which count as known and must not
    // cause a warning.
    EXPECT_TRUE(BitmapFont::parse(kTinyText).warnings.empty());
    EXPECT_TRUE(BitmapFont::parse(kTinyXml).warnings.empty());
}

TEST(BitmapFontTest, RefusesBrokenFilesWithAReason)
{
    // Among the faults are a missing, zero or non-numeric line height, a quote left open, a char
    // on page 1 when only page 0 is declared, a page without a file, a negative width, and XML
    // that is unclosed or has the wrong root. The last two start with "<" and so exercise the XML
    // form.
    const char* const broken[] = {
        "",
        "info face=x size=10\n",
        "common lineHeight=0\n",
        "common lineHeight=ten\n",
        "common lineHeight=10\ninfo face=\"never closed\n",
        "common lineHeight=10\nchar id=65 width=4 height=4 page=1\npage id=0 file=a.png\n",
        "common lineHeight=10\npage id=99999 file=a.png\n",
        "common lineHeight=10\npage id=0\n",
        "common lineHeight=10\npage id=0 file=a.png\nchar id=65 width=-4 height=4\n",
        "<font><common lineHeight=\"10\"/>",
        "<notafont/>",
    };
    for (const char* source : broken) {
        SCOPED_TRACE(source);
        const auto parsed = BitmapFont::parse(source);
        EXPECT_FALSE(parsed.font);
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(BitmapFontTest, LayoutPlacesGlyphsInTheBox)
{
    struct Case {
        const char* what;
        std::string text;
        TextLayoutOptions options;
        // Expected rectangles in box coordinates, in drawing order. They include each glyph's
        // offset, which is why an A on the first line at size 10 has y = 1.
        std::vector<Rectangle> glyphs;
        int lines;
    };
    // Size 10 is the font's native size, so by default the rectangles equal the numbers in the
    // font file. A size of 0 also asks for the native one.
    const auto box = [](float w, float h, HAlign ha, VAlign va, float size = 10, bool kerning = true) {
        TextLayoutOptions options;
        options.width = w;
        options.height = h;
        options.hAlign = ha;
        options.vAlign = va;
        options.size = size;
        options.kerning = kerning;
        return options;
    };
    // "AB" advances 7 - 2 + 6 = 11. Centred in 100 it starts at (100 - 11) / 2 = 44.5, and B
    // follows 5 later; right-aligned it starts at 89. Vertically, (20 - 10) / 2 plus the offset of
    // 1 gives 6. "AA AA" needs 14 + 4 + 14 = 32, more than 20, so it wraps. In the bad-byte case B
    // still lands at 5, so skipped characters don't break the kerning between A and B; its literal
    // is split because "\xFFB" would be read as one escape.
    const Case cases[] = {
        {"kerning pulls B in", "AB", box(100, 20, HAlign::Left, VAlign::Top), {{0, 1, 6, 8}, {5, 1, 5, 8}}, 1},
        {"kerning off", "AB", box(100, 20, HAlign::Left, VAlign::Top, 10, false), {{0, 1, 6, 8}, {7, 1, 5, 8}}, 1},
        {"centred on the advance width", "AB", box(100, 20, HAlign::Center, VAlign::Center),
         {{44.5f, 6, 6, 8}, {49.5f, 6, 5, 8}}, 1},
        {"right and bottom", "AB", box(100, 20, HAlign::Right, VAlign::Bottom), {{89, 11, 6, 8}, {94, 11, 5, 8}}, 1},
        {"twice the native size", "A", box(100, 40, HAlign::Left, VAlign::Top, 20), {{0, 2, 12, 16}}, 1},
        {"native size when none is asked", "A", box(100, 40, HAlign::Left, VAlign::Top, 0), {{0, 1, 6, 8}}, 1},
        {"wraps at the space", "AA AA", box(20, 30, HAlign::Left, VAlign::Top),
         {{0, 1, 6, 8}, {7, 1, 6, 8}, {0, 11, 6, 8}, {7, 11, 6, 8}}, 2},
        {"trailing blanks do not shift a centred line", "A  ", box(20, 10, HAlign::Center, VAlign::Top),
         {{6.5f, 1, 6, 8}}, 1},
        {"a word wider than the box breaks between letters", "AAA", box(15, 30, HAlign::Left, VAlign::Top),
         {{0, 1, 6, 8}, {7, 1, 6, 8}, {0, 11, 6, 8}}, 2},
        {"line breaks", "A\nB", box(100, 30, HAlign::Left, VAlign::Top), {{0, 1, 6, 8}, {0, 11, 5, 8}}, 2},
        {"lines below the box are left out", "A\nA\nA", box(100, 25, HAlign::Left, VAlign::Top),
         {{0, 1, 6, 8}, {0, 11, 6, 8}}, 2},
        {"a box lower than a line shows nothing", "A", box(100, 5, HAlign::Left, VAlign::Top), {}, 0},
        {"missing glyphs and bad bytes are skipped", "A?\xFF" "B", box(100, 20, HAlign::Left, VAlign::Top),
         {{0, 1, 6, 8}, {5, 1, 5, 8}}, 1},
        {"UTF-8 letters", "\xC3\xA9", box(100, 20, HAlign::Left, VAlign::Top), {{0, 0, 6, 9}}, 1},
        {"empty text", "", box(100, 20, HAlign::Left, VAlign::Top), {}, 0},
    };
    const auto font = tinyFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout layout = font->layout({{c.text, 0x123456}}, c.options);
        EXPECT_EQ(layout.numLines, c.lines);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(layout.glyphs.size(), c.glyphs.size());
        Rectangle bounds;
        for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
            EXPECT_EQ(layout.glyphs[i].rect, c.glyphs[i]) << "glyph " << i;
            EXPECT_EQ(layout.glyphs[i].colour, 0x123456u);
            bounds = bounds.united(c.glyphs[i]);
        }
        // The bounds are the union of the glyph rectangles, not the box or the advance widths.
        // With no glyphs they must equal a default Rectangle.
        EXPECT_EQ(layout.bounds, bounds);
    }
}

TEST(BitmapFontTest, AutoScaleShrinksUntilTheTextFits)
{
    const auto font = tinyFont();
    TextLayoutOptions options;
    options.width = 14;
    options.height = 10;
    options.size = 10;
    options.hAlign = HAlign::Left;
    options.vAlign = VAlign::Top;
    options.autoScale = true;

    // "AAAA" is 27 wide at size 10 and may not be split: it fits the 14-wide box at size 5.
    TextLayout layout = font->layout({{"AAAA", 0}}, options);
    // Three advances of 7 and a last glyph of 6 make 27. At size 6 that is still 16.2, over 14,
    // while at size 5 it is 13.5.
    EXPECT_FLOAT_EQ(layout.size, 5);
    EXPECT_LE(layout.bounds.right(), 14);
    EXPECT_EQ(layout.numLines, 1);

    // With room for two lines the text wraps at its space instead of shrinking.
    options.width = 20;
    options.height = 25;
    layout = font->layout({{"AA AA", 0}}, options);
    // Two lines of height 10 take 20 of the 25, and each "AA" is 13 wide in a box of 20, so
    // nothing has to shrink.
    EXPECT_FLOAT_EQ(layout.size, 10);
    EXPECT_EQ(layout.numLines, 2);

    // A box far too small ends at the smallest size rather than looping on.
    options.height = 0.5f;
    // Starts at a million, so the search must also cope with a huge first size.
    options.size = 1e6f;
    layout = font->layout({{"AAAA", 0}}, options);
    EXPECT_FLOAT_EQ(layout.size, 3);
    // Even at size 3 a line is 3 high and the box only 0.5, so the smallest size is reported with
    // nothing drawn.
    EXPECT_TRUE(layout.glyphs.empty());
}

TEST(BitmapFontTest, RunsKeepTheirColours)
{
    const auto font = tinyFont();
    TextLayoutOptions options;
    options.width = 20;
    options.height = 30;
    // The font has no Z and a space draws nothing, so the first run adds no glyphs. Colours picked
    // by glyph index instead of by run would give A the first run's colour.
    const TextLayout layout = font->layout({{"ZZ ", 0x999999}, {"AB", 0xAAAAAA}}, options);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].colour, 0xAAAAAAu);
    EXPECT_EQ(layout.glyphs[1].colour, 0xAAAAAAu);

    const TextLayout mixed = font->layout({{"A", 0x111111}, {"B", 0x222222}}, options);
    ASSERT_EQ(mixed.glyphs.size(), 2u);
    EXPECT_EQ(mixed.glyphs[0].colour, 0x111111u);
    EXPECT_EQ(mixed.glyphs[1].colour, 0x222222u);
    // A advances 7 and the pair kerns by -2, so B starts 5 later although it belongs to another
    // run. Only the difference is compared, because the alignment is left at its default.
    EXPECT_FLOAT_EQ(mixed.glyphs[1].rect.x - mixed.glyphs[0].rect.x, 5) << "kerning works across runs";
}

TEST(BitmapFontTest, ALayoutMadeIntoAnEarlierOneHoldsNothingOfIt)
{
    const auto font = tinyFont();
    TextLayoutOptions options;
    options.width = 20;
    options.height = 30;
    options.hAlign = HAlign::Left;
    options.vAlign = VAlign::Top;
    struct Case {
        const char* name;
        std::vector<TextRun> runs;
    };
    // The order matters, since one layout is carried through all the cases: it shrinks to a line,
    // empties, grows over several lines and shrinks again. Glyphs, bounds or line counts left from
    // the step before would show.
    const std::vector<Case> cases = {
        {"shorter, on one line", {{"B", 0x222222}}},
        {"nothing to draw", {{"", 0}}},
        {"wrapped over lines", {{"AA AA AA", 0x333333}}},
        {"one line again", {{"AB", 0x444444}}},
    };
    // "AB AB" is 26 wide and the box 20, so this text wraps and leaves several lines of glyphs
    // behind for the first case to clear.
    TextLayout reused = font->layout({{"AB AB AB\nAB", 0x111111}}, options);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The overload that returns a new layout serves as the reference for the one that writes
        // into an existing layout.
        const TextLayout fresh = font->layout(c.runs, options);
        font->layout(c.runs, options, reused);
        EXPECT_EQ(reused.bounds, fresh.bounds);
        EXPECT_FLOAT_EQ(reused.size, fresh.size);
        EXPECT_EQ(reused.numLines, fresh.numLines);
        ASSERT_EQ(reused.glyphs.size(), fresh.glyphs.size());
        for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
            EXPECT_EQ(reused.glyphs[i].charId, fresh.glyphs[i].charId) << i;
            EXPECT_EQ(reused.glyphs[i].rect, fresh.glyphs[i].rect) << i;
            EXPECT_EQ(reused.glyphs[i].colour, fresh.glyphs[i].colour) << i;
        }
    }
}
