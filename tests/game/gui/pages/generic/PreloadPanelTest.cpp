// Tests of the preloader panel: its coloured title bar and its life from build to removal by the page.
#include "game/gui/pages/generic/PreloadPanel.hpp"

#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/StockPanelFixture.hpp"

#include <gtest/gtest.h>

using glimmet::PreloadPanel;
using nlohmann::json;

namespace {

class PreloadPanelTest : public glimmet::testing::StockPanelFixture {
protected:
    // Builds the panel in the page's layers, registers it as the page's preloader and adds it to
    // the items layer, where it starts to show itself.
    std::shared_ptr<PreloadPanel> makePreloader(const json& extra = json::object())
    {
        json config = {{"layers", page->layersId()}, {"width", 5 * tile()}, {"height", 2 * tile()}, {"title", "DICTIONARY"},
                       {"titleTwo", "LOADING"}, {"colour", 2}};
        // Values in extra replace the defaults above, so a test passes only what it wants to
        // differ.
        config.update(extra);
        auto panel = std::make_shared<PreloadPanel>(tile(), tile(), config);
        // The page's fade and removal work on this member, so it has to be set before
        // preloaderFadeRemove is called.
        page->preload = panel;
        page->layers->at("items")->addChild(panel);
        return panel;
    }
};

TEST_F(PreloadPanelTest, TitleBarIsAlwaysInThePanelColour)
{
    // The flag is switched off on purpose: the title bar must have the panel's colour all the
    // same.
    auto panel = makePreloader({{"flipTitleColours", false}});
    const auto colour = static_cast<std::uint32_t>(PALETTE_0[2]);
    EXPECT_EQ(panel->panelColour(), colour);
    EXPECT_EQ(panel->titleBar()->colour(), colour);
    EXPECT_EQ(panel->title()->colour(), 0xFFFFFFu);
    EXPECT_EQ(panel->titleTwo()->colour(), 0xF3F3F3u);
    EXPECT_TRUE(panel->buttons().empty());
}

TEST_F(PreloadPanelTest, ShowsItselfThenFadesAndGoesWhenThePageRemovesIt)
{
    // A weak pointer, because a shared one held here would keep the panel alive and the expiry
    // below could never be seen.
    std::weak_ptr<PreloadPanel> panel = makePreloader();
    run(0.7);
    ASSERT_FALSE(panel.expired());
    EXPECT_TRUE(panel.lock()->isShown);
    EXPECT_FLOAT_EQ(panel.lock()->titleBar()->alpha(), 1);

    page->preloaderFadeRemove(0.2);
    // Stops 0.05 s before the fade of 0.2 s and a further 0.5 s are over. The panel must still
    // exist then, and be gone 0.1 s later.
    run(0.2 + 0.5 - 0.05);
    ASSERT_FALSE(panel.expired());
    run(0.1);
    EXPECT_TRUE(panel.expired());
    // The parts are children of the layers and not of the panel, so its destruction alone does not
    // prove that they were taken out.
    for (const auto& name : glimmet::Page::layerNames())
        EXPECT_EQ(page->layers->at(name)->numChildren(), 0) << name;
}

// The panel's own alpha carries none of the parts it draws into the layers: the page must fade it
// through removeMe.
TEST_F(PreloadPanelTest, FadeBeforeRemovalHidesTheParts)
{
    // Here the shared pointer is kept so that the parts' alpha can be read shortly before the
    // removal.
    auto panel = makePreloader();
    run(0.7);
    page->preloaderFadeRemove(0.2);
    run(0.2 + 0.5 - 0.05);
    EXPECT_LT(panel->titleBar()->alpha(), 0.1f);
    EXPECT_LT(panel->shadow()->alpha(), 0.01f);
}

} // namespace
