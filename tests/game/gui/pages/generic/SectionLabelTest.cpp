// Tests of the section label: block, shadow, icon and label placement, alpha and x carried to every
// part, the fade-in, palette changes and tear-down.
#include "game/gui/pages/generic/SectionLabel.hpp"

#include "game/Constants.hpp"
#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using glimmet::services;
using glimmet::Assets;
using glimmet::Constants;
using glimmet::SectionLabel;
using nlohmann::json;

namespace {

// A shadow offset set by the tests themselves, so the expected positions do not depend on a
// computed distance.
constexpr float SHADOW = 5;
constexpr int ICON = 7;

class SectionLabelTest : public glimmet::testing::ToolkitFixture {
protected:
    // The base fixture is set up first, then the shadow distance and the icon's number are put in
    // place before any label is built.
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        services().shadowDistance = SHADOW;
        services().icons["play"] = ICON;
    }

    // Sets the same 200 x 100 block at (20, 30) for every test, over any size in the given config.
    // A null config is fine, since assigning a key turns it into an object.
    std::shared_ptr<SectionLabel> label(json config)
    {
        config["width"] = 200;
        config["height"] = 100;
        return add<SectionLabel>(20, 30, config);
    }
};

} // namespace

// The label is centred by the bounds of its drawn glyphs and not by the text field, whose own y
// can lie above them.
TEST_F(SectionLabelTest, BlockShadowAndLabelCentredByItsTextBounds)
{
    auto made = label({{"label", "PLAY"}, {"colour", 3}, {"hasShadow", true}});
    EXPECT_EQ(made->block()->parent(), &layer("quads"));
    EXPECT_FLOAT_EQ(made->block()->x(), 20);
    EXPECT_FLOAT_EQ(made->block()->y(), 30);
    EXPECT_FLOAT_EQ(made->block()->width(), 200);
    EXPECT_EQ(made->block()->colour(), static_cast<std::uint32_t>(PALETTE_0[3]));
    ASSERT_NE(made->shadow(), nullptr);
    EXPECT_FLOAT_EQ(made->shadow()->x(), 20 + SHADOW);
    EXPECT_FLOAT_EQ(made->shadow()->y(), 30 + SHADOW);
    EXPECT_EQ(made->shadow()->colour(), 0u);
    EXPECT_EQ(made->icon(), nullptr);

    const auto bounds = made->label()->textBounds();
    ASSERT_GT(bounds.height, 0);
    const float top = made->label()->y() + bounds.y;
    // Compares the free space above the glyphs with that below. For glyphs 20 high both would be
    // 40 in the block of 100; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(top - 30, 100 - (top - 30 + bounds.height), 1.0f);
    EXPECT_EQ(made->label()->colour(), 0xFFFFFFu);

    // Without hasShadow no shadow is made, so shadow() may be null.
    EXPECT_EQ(label({})->shadow(), nullptr);
}

// Icon, gap and text are centred together in the block's height, while the icon alone is centred
// across its width.
TEST_F(SectionLabelTest, IconAboveTheLabelAsOneBlock)
{
    auto made = label({{"label", "PLAY"}, {"icon", "play"}});
    ASSERT_NE(made->icon(), nullptr);
    EXPECT_EQ(made->icon()->parent(), &layer("graphics"));
    EXPECT_FLOAT_EQ(made->icon()->x(), 20 + std::round((200 - TILE_SIZE) / 2.0f));
    EXPECT_FLOAT_EQ(made->icon()->width(), TILE_SIZE);

    const auto bounds = made->label()->textBounds();
    const float gap = std::round(0.02f * 100);
    // The text counts with its offset above and below the glyphs, and the gap is 2 % of the
    // block's height, here 2.
    const float block = TILE_SIZE + bounds.height + 2 * bounds.y + gap;
    EXPECT_FLOAT_EQ(made->icon()->y(), 30 + std::round((100 - block) / 2));
    // The label's glyphs start the gap below the icon.
    EXPECT_FLOAT_EQ(made->label()->y() + bounds.y, made->icon()->y() + TILE_SIZE + gap);

    // An icon of -1 means none, the same as leaving the setting out.
    EXPECT_EQ(label({{"icon", -1}})->icon(), nullptr);
}

// All parts wait for the delay and then fade in together. Later alpha changes on the label have to
// be passed on, because the parts lie in separate layers.
TEST_F(SectionLabelTest, FadesInAfterItsDelayAndAlphaReachesEveryPart)
{
    auto made = label({{"icon", "play"}, {"hasShadow", true}, {"delay", 0.3}});
    EXPECT_FLOAT_EQ(made->block()->alpha(), 0);
    advance(0.3);
    EXPECT_FLOAT_EQ(made->label()->alpha(), 0);
    advance(0.7);
    EXPECT_FLOAT_EQ(made->block()->alpha(), 1);
    EXPECT_FLOAT_EQ(made->shadow()->alpha(), static_cast<float>(Constants::SHADOW_ALPHA));

    made->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(made->block()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(made->label()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(made->icon()->alpha(), 0.5f);
    // The shadow's alpha is multiplied by its constant, so it stays fainter than the block in the
    // same proportion.
    EXPECT_FLOAT_EQ(made->shadow()->alpha(), 0.5f * static_cast<float>(Constants::SHADOW_ALPHA));
}

// Covers the touch area too, which is assigned from outside: the label moves it and also removes
// it at the end.
TEST_F(SectionLabelTest, MovingCarriesBlockLabelIconShadowAndTouchArea)
{
    auto made = label({{"icon", "play"}, {"hasShadow", true}});
    made->hit = std::make_shared<glimmet::QuickQuad>(20, 30, json{{"width", 200}, {"height", 100}, {"alpha", 0}});
    layer("interface").addChild(made->hit);
    // Remembered before the move, because the icon's x includes its centring; only the shift of
    // 120 - 20 = 100 matters.
    const float iconX = made->icon()->x();

    made->setX(120);
    EXPECT_FLOAT_EQ(made->block()->x(), 120);
    EXPECT_FLOAT_EQ(made->label()->x(), 120);
    EXPECT_FLOAT_EQ(made->hit->x(), 120);
    EXPECT_FLOAT_EQ(made->icon()->x(), iconX + 100);
    EXPECT_FLOAT_EQ(made->shadow()->x(), 120 + SHADOW);

    // Removing the label must empty all four layers, including the interface layer that holds just
    // the touch area.
    made->removeFromParent();
    for (const char* name : {"quads", "graphics", "text", "interface"})
        EXPECT_EQ(layer(name).numChildren(), 0) << name;
}

// The configured colour is kept as an index, so after a palette change entry 4 of the new palette
// is used.
TEST_F(SectionLabelTest, PaletteChangeRecoloursTheBlock)
{
    auto made = label({{"colour", 4}});
    changePalette(1);
    EXPECT_EQ(made->block()->colour(), static_cast<std::uint32_t>(PALETTE_1[4]));
}
