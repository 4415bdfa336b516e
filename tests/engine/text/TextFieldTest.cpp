// Tests of text fields: font lookup by name, missing fonts, runs, box sizing and glyph bounds.
#include "engine/text/TextField.hpp"

#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/display/Printers.hpp"
#include "engine/render/SoftwareCanvas.hpp"
#include "engine/text/FontRegistry.hpp"

#include <gtest/gtest.h>

using namespace glimmet::engine;

namespace {

// Builds a font whose one glyph, A, is 8 wide and 10 high and advances the pen by 10. Each call
// gives a separate font with equal metrics and no page texture, so it can be laid out at once but
// draws nothing until setPageTexture is called.
std::shared_ptr<BitmapFont> squareFont()
{
    return BitmapFont::parse("info face=\"Square\" size=10\ncommon lineHeight=10\npage id=0 file=\"s.png\"\n"
                             "char id=65 x=0 y=0 width=8 height=10 xadvance=10 page=0\n")
        .font;
}

} // namespace

TEST(TextFieldTest, MissingFontDrawsNothingUntilTheFontArrives)
{
    glimmet::engine::testing::SoftwareCanvas canvas(32, 32);
    auto stage = std::make_shared<Stage>(32, 32);
    // The field is built before anything is registered under its font name, so glyphs() and
    // textBounds() must cope with having no font at all.
    auto field = stage->addChild(std::make_shared<TextField>(30, 10, "AA", "text-field-test-font", 10, 0xFF0000));
    EXPECT_TRUE(field->glyphs().empty());
    EXPECT_TRUE(field->textBounds().isEmpty());
    Renderer renderer(canvas.renderer.get());
    renderer.render(*stage);
    EXPECT_EQ(renderer.drawCalls(), 0);

    const auto font = squareFont();
    FontRegistry::registerFont("text-field-test-font", font);
    // Nothing touched the field since registration. It has to notice the registry's change by
    // itself when asked for its glyphs.
    EXPECT_EQ(field->glyphs().size(), 2u);
    // A page that never loaded keeps the layout but gives nothing to draw.
    renderer.render(*stage);
    EXPECT_EQ(renderer.drawCalls(), 0);

    font->setPageTexture(0, canvas.solidTexture(16, 16, 0xFFFFFFFF));
    renderer.render(*stage);
    // Both glyphs lie on page 0, so they go out together in one draw call.
    EXPECT_EQ(renderer.drawCalls(), 1);
    // Removal takes the font as well as the name, and the field must then drop the glyphs it had
    // already laid out.
    FontRegistry::unregisterFont("text-field-test-font", font.get());
    EXPECT_TRUE(field->glyphs().empty());

    // A font registered again under the name, or in place of another, is the one the field uses.
    FontRegistry::registerFont("text-field-test-font", font);
    EXPECT_EQ(field->glyphs().size(), 2u);
    // Twelve units wide against the square font's eight, so the width of the first glyph tells
    // which font was used. Both glyphs still fit the 30 wide box: 14 + 12 = 26.
    const auto wide = BitmapFont::parse("info face=\"Wide\" size=10\ncommon lineHeight=10\npage id=0 file=\"w.png\"\n"
                                        "char id=65 x=0 y=0 width=12 height=10 xadvance=14 page=0\n")
                          .font;
    FontRegistry::registerFont("text-field-test-font", wide);
    ASSERT_EQ(field->glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(field->glyphs()[0].rect.width, 12);
    // The registry is reached through static calls and not owned by this test, so the entry is
    // taken out again at the end.
    FontRegistry::unregisterFont("text-field-test-font", wide.get());
}

TEST(TextFieldTest, BoxSizeAlignmentAndBoundsInAnySpace)
{
    auto stage = std::make_shared<Stage>(200, 200);
    auto field = stage->addChild(std::make_shared<TextField>(40, 20, "AA", "", 10));
    field->setFont(squareFont());
    // Centred by default, like a label.
    EXPECT_EQ(field->textBounds(), (Rectangle{10, 5, 18, 10}));
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    EXPECT_EQ(field->textBounds(), (Rectangle{0, 0, 18, 10}));

    field->setPosition(100, 50);
    field->setScale(2);
    // With nullptr as the space, the field's own position and scale are applied too: 18 by 10
    // doubles to 36 by 20 and moves to 100, 50.
    EXPECT_EQ(field->getTextBounds(nullptr), (Rectangle{100, 50, 36, 20}));
    EXPECT_EQ(field->bounds(), (Rectangle{100, 50, 80, 40})) << "the box, not the glyphs, is the field's extent";

    // Setting the width resizes the box: the glyphs keep their size and wrap.
    field->setWidth(20);
    // The width is given in the parent's units, so 20 at scale 2 leaves a box of 10. The scale
    // must not change, or the glyphs would shrink with the box.
    EXPECT_FLOAT_EQ(field->boxWidth(), 10);
    EXPECT_FLOAT_EQ(field->scaleX(), 2);
    ASSERT_EQ(field->glyphs().size(), 2u);
    // Two glyphs need 18 and the box has 10, so the second starts a line lower, at the line height
    // of 10.
    EXPECT_FLOAT_EQ(field->glyphs()[1].rect.y, 10) << "the second A wraps onto the next line";
}

TEST(TextFieldTest, RunsAndColour)
{
    TextField field(100, 20, "A", "", 10, 0x111111);
    field.setFont(squareFont());
    field.setColour(0x222222);
    ASSERT_EQ(field.glyphs().size(), 1u);
    EXPECT_EQ(field.glyphs()[0].colour, 0x222222u);

    // Setting runs replaces the text with their joined strings, and each glyph takes the colour of
    // the run it came from.
    field.setRuns({{"A", 0x999999}, {"A", 0xAAAAAA}});
    EXPECT_EQ(field.text(), "AA");
    field.setColour(0x333333); // runs keep their own colours
    ASSERT_EQ(field.glyphs().size(), 2u);
    EXPECT_EQ(field.glyphs()[0].colour, 0x999999u);
    EXPECT_EQ(field.glyphs()[1].colour, 0xAAAAAAu);

    // The same text as one run is no longer runs: it takes the field's colour.
    field.setText("AA");
    // The colour set while the runs were in place was not lost: it shows as soon as plain text
    // replaces them, although the string itself is unchanged.
    ASSERT_EQ(field.glyphs().size(), 2u);
    EXPECT_EQ(field.glyphs()[0].colour, 0x333333u);
    EXPECT_EQ(field.glyphs()[1].colour, 0x333333u);
    field.setText("AA");
    field.setColour(0x444444);
    EXPECT_EQ(field.glyphs()[1].colour, 0x444444u);
}

TEST(TextFieldTest, DrawsFromTheBakeNearestAboveItsSizeOnScreenWhereTheLayoutPutIt)
{
    glimmet::engine::testing::SoftwareCanvas canvas(64, 64);
    // One glyph per bake, a solid block from the baseline up; each bake's page has its own colour.
    const auto bake = [&](int size, std::uint32_t rgba) {
        // Width, height and advance all equal the bake's size, so at font size F the glyph fills
        // an F by F square whichever bake is used.
        const std::string s = std::to_string(size);
        auto font = BitmapFont::parse("info face=\"Pair\" size=" + s + "\ncommon lineHeight=" + s + " base=" + s +
                                      "\npage id=0 file=\"p.png\"\nchar id=65 x=0 y=0 width=" + s + " height=" + s +
                                      " xadvance=" + s + " page=0\n")
                        .font;
        font->setPageTexture(0, canvas.solidTexture(size, size, rgba));
        return font;
    };
    const auto large = bake(40, 0xFF0000FF);
    const auto small = bake(10, 0x00FF00FF);
    // Each bake gets the full list, itself included. The field below is only ever handed the large
    // one, so green pixels prove that the list was searched.
    large->setSizes({large, small});
    small->setSizes({large, small});

    // The bake is chosen by font size times stage scale. Sizes 10, 8 and 5 x 2 = 10 are served by
    // the 10 bake, while 12 and 10 x 2 = 20 need the 40 bake.
    const struct {
        float fontSize;
        float stageScale;
        std::uint32_t expected;
    } cases[] = {{10, 1, 0x00FF00FF}, {8, 1, 0x00FF00FF}, {5, 2, 0x00FF00FF}, {12, 1, 0xFF0000FF}, {10, 2, 0xFF0000FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fontSize << " at " << c.stageScale);
        auto stage = std::make_shared<Stage>(64, 64, 0x000000);
        auto layer = stage->addChild(std::make_shared<Container>());
        // The scale sits on a parent, so the field's own font size and scale are not enough to
        // choose the bake.
        layer->setScale(c.stageScale);
        auto field = layer->addChild(std::make_shared<TextField>(40, 20, "A", "", c.fontSize, 0xFFFFFF));
        field->setHAlign(HAlign::Left);
        field->setVAlign(VAlign::Top);
        field->setFont(large);
        Renderer renderer(canvas.renderer.get());
        renderer.render(*stage);
        // The glyph's edge length on screen. For 12 at scale 1 the probes are 6 for the middle, 11
        // for the last covered pixel and 13 for the background beyond.
        const int side = static_cast<int>(c.fontSize * c.stageScale);
        EXPECT_EQ(canvas.pixel(side / 2, side / 2), c.expected);
        EXPECT_EQ(canvas.pixel(side - 1, side - 1), c.expected);
        EXPECT_EQ(canvas.pixel(side + 1, side / 2), 0x000000FFu) << "the glyph keeps the layout's size";
        // The bounds are in the field's own units, so neither the parent's scale nor the chosen
        // bake may show in them.
        EXPECT_EQ(field->textBounds(), (Rectangle{0, 0, c.fontSize, c.fontSize}));
    }
}

TEST(TextFieldTest, AFontThatChangesUnderADrawnFieldShowsInTheNextFrame)
{
    // The field is unchanged throughout, so only the fonts' own changes can make it draw again.
    glimmet::engine::testing::SoftwareCanvas canvas(32, 32);
    auto stage = std::make_shared<Stage>(32, 32, 0x000000);
    auto field = stage->addChild(std::make_shared<TextField>(30, 10, "A", "kept-frame-test-font", 10, 0xFFFFFF));
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    const auto first = squareFont();
    first->setPageTexture(0, canvas.solidTexture(16, 16, 0xFF0000FF));
    FontRegistry::registerFont("kept-frame-test-font", first);
    Renderer renderer(canvas.renderer.get());
    renderer.setCheckingKeptFrames(true);
    renderer.render(*stage);
    // The point 4, 5 lies inside the 8 by 10 glyph, which the left and top alignment puts in the
    // corner.
    EXPECT_EQ(canvas.pixel(4, 5), 0xFF0000FFu);

    const auto second = squareFont();
    second->setPageTexture(0, canvas.solidTexture(16, 16, 0x00FF00FF));
    // The second font has the same metrics and differs only in its page colour, so comparing
    // layouts would not reveal the change.
    FontRegistry::registerFont("kept-frame-test-font", second);
    renderer.render(*stage);
    EXPECT_EQ(canvas.pixel(4, 5), 0x00FF00FFu);

    // Here the registered font stays the same object and only its page is swapped, with no call to
    // the registry.
    second->setPageTexture(0, canvas.solidTexture(16, 16, 0x0000FFFF));
    renderer.render(*stage);
    EXPECT_EQ(canvas.pixel(4, 5), 0x0000FFFFu);
    FontRegistry::unregisterFont("kept-frame-test-font", second.get());
    renderer.render(*stage);
    // Without a font the old glyph must be cleared, leaving the stage's black background.
    EXPECT_EQ(canvas.pixel(4, 5), 0x000000FFu);
}
