// Tests of the display primitives made from configuration records: quad, image, movie clip and text.
#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickMovie.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include "game/support/DisplayFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using glimmet::services;
using glimmet::QuickImage;
using glimmet::QuickMovie;
using glimmet::QuickQuad;
using glimmet::QuickText;
using nlohmann::json;

namespace {

class QuickPrimitivesTest : public glimmet::testing::DisplayFixture {};

} // namespace

TEST_F(QuickPrimitivesTest, QuadColourForms)
{
    struct Case {
        json colour;
        std::uint32_t expected;
    };
    // A number, or a list with one number, colours all four corners. A missing value, an empty
    // list and any text leave the quad white.
    const Case cases[] = {
        {json(), 0xFFFFFF},
        {json(0x112233), 0x112233},
        {json::array({0x112233}), 0x112233},
        {json::array(), 0xFFFFFF},
        {json("0x112233"), 0xFFFFFF},
        {json::array({"red"}), 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.dump());
        json config = {{"width", 8}, {"height", 6}};
        // A null entry stands for a record without the key, so the key is left out and not written
        // as null.
        if (!c.colour.is_null())
            config["colour"] = c.colour;
        const QuickQuad quad(3, 4, config);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(quad.vertexColour(corner), c.expected);
    }
}

TEST_F(QuickPrimitivesTest, QuadSizeAlphaPositionAndCornerColours)
{
    // Three colours for four corners: the last corner has none of its own and takes the first one,
    // 0x110000. The alpha of 0 must be kept as a real value and not taken for a missing one.
    const QuickQuad quad(3, 4, {{"width", 8}, {"height", 6}, {"alpha", 0}, {"colour", {0x110000, 0x220000, 0x330000}}});
    EXPECT_EQ(quad.quadWidth(), 8);
    EXPECT_EQ(quad.quadHeight(), 6);
    EXPECT_EQ(quad.alpha(), 0);
    EXPECT_EQ(quad.x(), 3);
    // The position at creation is also kept as the base position, which later tests tell apart
    // from the current one.
    EXPECT_EQ(quad.baseY, 4);
    EXPECT_EQ(quad.vertexColour(0), 0x110000u);
    EXPECT_EQ(quad.vertexColour(1), 0x220000u);
    EXPECT_EQ(quad.vertexColour(2), 0x330000u);
    EXPECT_EQ(quad.vertexColour(3), 0x110000u);

    // Without a size the quad is empty rather than a failure.
    const QuickQuad empty(0, 0, json());
    EXPECT_EQ(empty.quadWidth(), 0);
    EXPECT_EQ(empty.alpha(), 1);
}

TEST_F(QuickPrimitivesTest, ImageGivenAWidthWhileGlobalScaleIsOnEndsAtTheAtlasScale)
{
    // Must be set before the image is made, as the constructor applies the scale.
    services().imageScale = 0.5;
    const QuickImage scaled(0, 0, texture("letters", 0), {{"width", 100}});
    // With the global scale on, the requested width of 100 has no effect. The scale ends at 0.5,
    // so the width is half the glyph's own size.
    EXPECT_FLOAT_EQ(scaled.scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(scaled.width(), GLYPH_SIZE * 0.5f);
    // The record did not mention this key. The image writes the default it used into its own
    // config.
    EXPECT_EQ(scaled.config["globalScale"], true);

    // Switching the global scale off lets the explicit width and height stand.
    const QuickImage sized(0, 0, texture("letters", 0), {{"width", 100}, {"height", 30}, {"globalScale", false}});
    EXPECT_FLOAT_EQ(sized.width(), 100);
    EXPECT_FLOAT_EQ(sized.height(), 30);
}

TEST_F(QuickPrimitivesTest, ImageColourAsAOneEntryListTintsLikeTheNumber)
{
    struct Case {
        json config;
        std::uint32_t expected;
    };
    // Both spellings of the key are read, each as a number or as a one-entry list. A word or a
    // missing key leaves the image untinted, which is white.
    const Case cases[] = {
        {{{"colour", 0x123456}}, 0x123456},
        {{{"colour", {0x123456}}}, 0x123456},
        {{{"color", 0x123456}}, 0x123456},
        {{{"color", {0x123456}}}, 0x123456},
        {{{"colour", "blue"}}, 0xFFFFFF},
        {json::object(), 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump());
        const QuickImage image(0, 0, texture("letters", 1), c.config);
        EXPECT_EQ(image.colour(), c.expected);
    }
}

TEST_F(QuickPrimitivesTest, ImagePropertiesFromTheRecordAndSmoothingDefault)
{
    // Makes the image at (5, 6) and lets the record override y only. The global scale is off so
    // that the scaleX of 3 is not replaced, and the unknown key must do no harm.
    const QuickImage image(5, 6, texture("letters", 1),
                           {{"alpha", 0.25}, {"visible", false}, {"name", "logo"}, {"pivotX", 2}, {"rotation", 1.5},
                            {"y", 9}, {"unknown", 1}, {"scaleX", 3}, {"globalScale", false}});
    EXPECT_FLOAT_EQ(image.alpha(), 0.25f);
    EXPECT_FALSE(image.visible());
    EXPECT_EQ(image.name(), "logo");
    EXPECT_EQ(image.pivotX(), 2);
    EXPECT_FLOAT_EQ(image.rotation(), 1.5f);
    EXPECT_EQ(image.scaleX(), 3);
    EXPECT_EQ(image.x(), 5);
    // The record's y of 9 wins over the 6 passed to the constructor, while x has no entry and
    // stays at 5.
    EXPECT_EQ(image.y(), 9);
    // The base position is where the image was made, not where the record moved it.
    EXPECT_EQ(image.baseY, 6);
    EXPECT_EQ(image.config["smoothing"], QuickImage::defaultSmoothing);

    const QuickImage named(0, 0, texture("letters", 1), {{"smoothing", "none"}});
    EXPECT_EQ(named.config["smoothing"], "none");

    // A missing frame gives an empty image, not a failure.
    const QuickImage missing(0, 0, texture("letters", 40), {{"width", 10}, {"globalScale", false}});
    // The requested width of 10 is not applied, because without a frame there is nothing to
    // stretch.
    EXPECT_EQ(missing.width(), 0);
}

TEST_F(QuickPrimitivesTest, MoviePlaysAtOnceLoopsUnlessToldAndUsesItsOwnScale)
{
    // The two scales differ, so the check on the clip shows which of them it uses.
    services().imageScale = 0.5;
    services().movieScale = 0.75;
    const std::vector frames {texture("letters", 0), texture("letters", 1), texture("letters", 2)};
    // Ten frames a second give each of the three frames 0.1 seconds and a full pass 0.3 seconds.
    auto looping = QuickMovie::create(1, 2, frames, 10, {{"colour", {0x00FF00}}});
    auto once = QuickMovie::create(0, 0, frames, 10, {{"loop", false}, {"globalScale", false}});
    EXPECT_FLOAT_EQ(looping->scaleX(), 0.75f);
    EXPECT_EQ(once->scaleX(), 1);
    EXPECT_EQ(looping->colour(), 0x00FF00u);
    EXPECT_EQ(looping->baseX, 1);
    EXPECT_EQ(looping->config["smoothing"], "trilinear");

    // At 0.15 seconds the clips are in the middle of the second frame, index 1, well away from a
    // frame boundary.
    advance(0.15);
    EXPECT_EQ(looping->currentFrame(), 1);
    advance(0.2);
    // At 0.35 seconds in total, the looping clip is 0.05 seconds into its second pass and shows
    // frame 0 again.
    EXPECT_EQ(looping->currentFrame(), 0);
    EXPECT_TRUE(looping->isPlaying());
    // The clip that does not loop reached its end at 0.3 seconds; it stays on the last frame and
    // reports that it has stopped.
    EXPECT_EQ(once->currentFrame(), 2);
    EXPECT_FALSE(once->isPlaying());

    // The clock holds clips weakly: one that is let go stops costing a step.
    std::weak_ptr<QuickMovie> gone = looping;
    // Gives up the test's own reference, so that the next step runs over a clip nobody holds any
    // more.
    looping.reset();
    advance(0.1);
    EXPECT_TRUE(gone.expired());
}

TEST_F(QuickPrimitivesTest, TextSizeFromStyleExplicitKeyAndScale)
{
    const json style = {{"font", "Spartan"}, {"size", 20}, {"color", 0x00FF00}, {"hAlign", "center"}};
    struct Case {
        json config;
        double scale;
        float expected;
    };
    // With the global scale on, the size is multiplied by the text scale and rounded, so 13.6
    // becomes 14 and 20 * 1.5 gives 30. With it off, 13.6 stays as it is. The switch may sit in
    // the style, but the record's own entry beats it, and with no size at all the default is 12.
    const Case cases[] = {
        {{{"style", style}, {"size", 13.6}}, 1, 14},
        {{{"style", style}, {"size", 13.4}}, 1, 13},
        {{{"style", style}}, 1.5, 30},
        {{{"size", 10}}, 1.5, 15},
        {{{"style", style}, {"size", 13.6}, {"globalScale", false}}, 1.5, 13.6f},
        {{{"style", {{"size", 10}, {"globalScale", false}}}}, 1.5, 10},
        {{{"style", {{"size", 10}, {"globalScale", false}}}, {"globalScale", true}}, 1.5, 15},
        {json::object(), 1, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.dump() + " at scale " + std::to_string(c.scale));
        // Set before the text is made, since the font size is worked out during construction.
        services().textScale = c.scale;
        const QuickText text(0, 0, "WORD", c.config);
        EXPECT_FLOAT_EQ(text.fontSize(), c.expected);
    }
}

TEST_F(QuickPrimitivesTest, TextExplicitKeysBeatTheStyleAndTheStyleBeatsDefaults)
{
    const json style = {{"font", "Spartan"}, {"size", 20}, {"color", 0x00FF00}, {"hAlign", "center"}, {"vAlign", "bottom"}};
    // The record's own colour competes with the one in the style, while font and alignment come
    // from the style alone.
    const QuickText styled(4, 5, "WORD", {{"style", style}, {"color", 0x0000FF}, {"width", 80}});
    EXPECT_EQ(styled.fontName(), "Spartan");
    EXPECT_EQ(styled.colour(), 0x0000FFu);
    EXPECT_EQ(styled.hAlign(), glimmet::engine::HAlign::Center);
    EXPECT_EQ(styled.vAlign(), glimmet::engine::VAlign::Bottom);
    EXPECT_EQ(styled.boxWidth(), 80);
    // Only the width was given, so the height keeps its default of 100.
    EXPECT_EQ(styled.boxHeight(), 100);
    EXPECT_EQ(styled.text(), "WORD");
    EXPECT_EQ(styled.x(), 4);
    EXPECT_EQ(styled.baseY, 5);

    // "colour", as every other record spells it, also beats the style.
    const QuickText spelled(0, 0, "", {{"style", style}, {"colour", {0xAA0000}}});
    // The one-entry list form is accepted here too, as for quads and images.
    EXPECT_EQ(spelled.colour(), 0xAA0000u);

    // A style that is not an object is passed over, so the checks below show the plain defaults,
    // while the other keys of the record still apply.
    const QuickText plain(0, 0, "", {{"style", "not a style"}, {"alpha", 0.5}, {"kerning", false}});
    EXPECT_EQ(plain.fontName(), "Verdana");
    EXPECT_EQ(plain.colour(), 0x121212u);
    EXPECT_EQ(plain.hAlign(), glimmet::engine::HAlign::Left);
    EXPECT_EQ(plain.vAlign(), glimmet::engine::VAlign::Top);
    EXPECT_FLOAT_EQ(plain.alpha(), 0.5f);
    EXPECT_FALSE(plain.kerning());
}
