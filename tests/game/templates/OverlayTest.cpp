// Tests of the panel frame: title bar height, masked layers, palette colours, and the parts it carries along.
#include "game/templates/Overlay.hpp"

#include "engine/render/Renderer.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/support/PanelHostFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::Overlay;
using nlohmann::json;

namespace {

using OverlayTest = glimmet::testing::PanelHostFixture;

// Each case places a fresh panel in the host's items layer and compares the height the panel
// reports with that of the bar it built, so the two cannot drift apart.
TEST_F(OverlayTest, TitleBarHeightFollowsTitlesLogoAndGivenHeight)
{
    struct Case {
        const char* name;
        json settings;
        float topHeight;
    };
    // With T at 60 a single title gives round(72) = 72 and two titles give round(81) = 81. A
    // headerHeight without a title still yields 0, and the last row caps the bar at the panel's
    // own 40, because 72 would not fit in it.
    const std::vector<Case> cases = {
        {"no title, no logo", {{"headerHeight", 50}}, 0},
        {"title", {{"title", "A"}}, std::round(1.2f * T)},
        {"two titles", {{"title", "A"}, {"titleTwo", "B"}}, std::round(1.35f * T)},
        {"given height", {{"title", "A"}, {"headerHeight", 50}}, 50},
        {"short panel", {{"title", "A"}, {"height", 40}}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json config = {{"width", 200}, {"height", 200}};
        // The case's keys win over the defaults, so the short panel has its height of 200 replaced
        // by 40, and the body check below reads that merged value.
        config.update(c.settings);
        auto panel = place<Overlay>(0, 0, config);
        EXPECT_FLOAT_EQ(panel->topHeight(), c.topHeight);
        EXPECT_FLOAT_EQ(panel->titleBar()->height(), c.topHeight);
        // A panel that is all title bar has no body.
        EXPECT_EQ(panel->body() == nullptr, c.topHeight == config["height"].get<float>());
        panel->removeFromParent();
    }
}

// Clipping is checked on real pixels, because a masked layer holds a quad outside the panel just
// as it holds one inside and only drawing tells them apart.
TEST_F(OverlayTest, MaskedLayersBelongToThePanelAndClipItsContent)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    const auto pageQuads = host->layers->at("quads");
    const auto pageShadows = host->layers->at("shadows");
    auto panel = place<Overlay>(10, 10, {{"width", 40}, {"height", 40}});
    // The panel must put its masked layers in a map of its own. If it changed the host's map,
    // every later panel on the page would draw into this panel's mask.
    EXPECT_EQ(host->layers->at("quads"), pageQuads);
    EXPECT_EQ(host->layers->at("shadows"), pageShadows);
    EXPECT_NE(panel->layers->at("quads"), pageQuads);
    // The plain name and the "-masked" name lead to the same layer, so parts that ask for "quads"
    // are clipped without knowing about masks. The interface layer stays shared with the host.
    EXPECT_EQ(panel->layers->at("quads"), panel->layers->at("quads-masked"));
    EXPECT_EQ(panel->layers->at("interface"), host->layers->at("interface"));

    // The panel spans 10 to 50 on both axes. This quad covers 15 to 25 and lies inside, while the
    // next one covers 55 to 65 and lies wholly past the right edge; the points read below are
    // their centres.
    auto inside = std::make_shared<glimmet::QuickQuad>(15, 15, json{{"width", 10}, {"height", 10}, {"colour", 0xFF0000}});
    auto beyond = std::make_shared<glimmet::QuickQuad>(55, 15, json{{"width", 10}, {"height", 10}, {"colour", 0xFF0000}});
    panel->layers->at("quads")->addChild(inside);
    panel->layers->at("quads")->addChild(beyond);
    glimmet::engine::Renderer renderer(sdl);
    renderer.render(*stage);
    auto pixels = renderer.readPixels();
    ASSERT_TRUE(pixels);
    // Rows are stepped by pitch, in bytes, and pixels by four bytes. Testing the second byte for 0
    // keeps white from passing as red.
    auto red = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
        return row[x * 4] == 255 && row[x * 4 + 1] == 0;
    };
    EXPECT_TRUE(red(20, 20));
    EXPECT_FALSE(red(60, 20));

    const auto items = host->layers->at("items");
    // The masked layers sit in the items layer beside the panel, so its removal must take away one
    // child for the panel and one for each masked layer name.
    const std::size_t withPanel = items->numChildren();
    panel->removeFromParent();
    EXPECT_EQ(items->numChildren(), withPanel - 1 - Overlay::maskedLayerNames().size());
    EXPECT_EQ(host->layers->at("quads")->numChildren(), 0);
    EXPECT_EQ(host->layers->at("interface")->numChildren(), 0);
    pixels.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(OverlayTest, UnmaskedPanelDrawsIntoThePagesLayers)
{
    // Without masked layers the panel shares the host's very map, so its bar and shadow become
    // children of the page's layers and are not clipped to the panel.
    auto panel = place<Overlay>(10, 10, {{"width", 40}, {"height", 40}, {"useMaskedLayers", false}, {"title", "A"}});
    EXPECT_EQ(panel->layers, host->layers);
    EXPECT_EQ(panel->titleBar()->parent(), host->layers->at("quads").get());
    EXPECT_EQ(panel->shadow()->parent(), host->layers->at("shadows").get());
}

TEST_F(OverlayTest, TitleColoursFollowThePaletteOnlyWhenAsked)
{
    // There is no separate column for the bar after the change, since barBefore is expected both
    // times.
    struct Case {
        const char* name;
        json settings;
        std::uint32_t barBefore, titleBefore, titleAfter;
    };
    // The panels use colour 1, the second swatch: 0x220000 in palette 0 and 0x002200 in palette 1.
    const auto c0 = static_cast<std::uint32_t>(PALETTE_0[1]);
    const auto c1 = static_cast<std::uint32_t>(PALETTE_1[1]);
    const std::vector<Case> cases = {
        {"white bar, title in the panel colour", {{"actOnPaletteChange", true}}, 0xFFFFFF, c0, c1},
        {"coloured bar, white title", {{"actOnPaletteChange", true}, {"flipTitleColours", true}}, c0, 0xFFFFFF, 0xFFFFFF},
        {"not listening", json::object(), 0xFFFFFF, c0, c0},
        {"fixed palette", {{"palette", 1}}, 0xFFFFFF, c1, c1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left palette 1 current, so each case has to go back to 0 before its
        // panel is built.
        changePalette(0);
        json config = {{"width", 100}, {"height", 100}, {"title", "A"}, {"colour", 1}};
        config.update(c.settings);
        auto panel = place<Overlay>(0, 0, config);
        EXPECT_EQ(panel->titleBar()->colour(), c.barBefore);
        EXPECT_EQ(panel->title()->colour(), c.titleBefore);
        changePalette(1);
        EXPECT_EQ(panel->title()->colour(), c.titleAfter);
        // The bars keep their colours.
        EXPECT_EQ(panel->titleBar()->colour(), c.barBefore);
        panel->removeFromParent();
    }
}

// The parts are children of the host's layer and not of the panel, so they follow it only through
// the link that carry makes.
TEST_F(OverlayTest, CarriedPartsMoveWithThePanelUntilDisposedAndGoWithIt)
{
    auto panel = place<Overlay>(30, 40, {{"width", 200}, {"height", 300}, {"title", "A"}});
    auto kept = std::make_shared<glimmet::QuickQuad>(50, 60, json{{"width", 10}, {"height", 10}});
    auto dropped = std::make_shared<glimmet::QuickQuad>(70, 60, json{{"width", 10}, {"height", 10}});
    for (const auto& part : {kept, dropped}) {
        host->layers->at("quads")->addChild(part);
        panel->carry(part);
    }
    panel->disposePart(dropped);
    EXPECT_EQ(dropped->parent(), nullptr);
    // The panel goes from 30 to 130, a shift of 100, which takes the kept part from 50 to 150.
    // Carried parts move by the difference and keep their offset of 20.
    panel->setX(130);
    EXPECT_FLOAT_EQ(kept->x(), 150);
    EXPECT_FLOAT_EQ(dropped->x(), 70) << "a disposed part no longer moves with the panel";
    panel->removeFromParent();
    EXPECT_EQ(kept->parent(), nullptr);
}

} // namespace
