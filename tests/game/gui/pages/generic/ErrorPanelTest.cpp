// Tests of the error panel: its buttons from records, Retry, the introduction, and its fit on the page.
#include "game/gui/pages/generic/ErrorPanel.hpp"

#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/StockPanelFixture.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <gtest/gtest.h>

using glimmet::ErrorPanel;
using nlohmann::json;

namespace {

class ErrorPanelTest : public glimmet::testing::StockPanelFixture {
protected:
    // The page's panel is cast to the type under test. The result is null when there is no panel
    // or it is of another type, so tests assert it before use.
    std::shared_ptr<ErrorPanel> error() const { return std::dynamic_pointer_cast<ErrorPanel>(page->error); }

    // The records are incomplete on purpose: the first two have no colour, and the third has
    // nothing but a colour, so its label and action must come from the defaults.
    const json info = {{"title", "CONNECTION PROBLEM"},
                       {"errorTitle", "api-load-error-subtitle"},
                       {"errorBody", "api-load-error"},
                       {"buttons", json::array({{{"label", "BACK"}, {"action", "back"}, {"icon", 2}},
                                                {{"label", "RETRY"}, {"action", "retry-api-call"}, {"iconAlign", "right"}},
                                                {{"colour", 2}}})}};
};

TEST_F(ErrorPanelTest, ButtonRecordsStartFromTheDefaultsAndRetryAsks)
{
    page->showErrorPanel(info, 0.6);
    ASSERT_TRUE(error());
    const auto& buttons = error()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->config["colour"], 0);
    EXPECT_EQ(buttons[1]->config["iconAlign"], "right");
    EXPECT_EQ(buttons[2]->config["label"], ErrorPanel::DEFAULT_BUTTON_LABEL);
    EXPECT_EQ(buttons[2]->config["action"], "");
    EXPECT_EQ(buttons[2]->config["colour"], 2);
    // Runs through the panel's delay and a second more before the button is clicked.
    run(0.6 + 1.0);
    buttons[1]->click();
    EXPECT_EQ(clicks, std::vector<json>{"retry-api-call"});
}

TEST_F(ErrorPanelTest, IntroductionShowsTheErrorIconAfterThePanelsDelay)
{
    page->showErrorPanel(info, 0.6);
    ASSERT_TRUE(error());
    ASSERT_TRUE(error()->intro().icon());
    EXPECT_EQ(error()->intro().icon()->config["letter"], 65);
    ASSERT_TRUE(error()->intro().title());
    ASSERT_TRUE(error()->intro().text());
    // Stops at 0.75 s, just before the text may start to show at 0.6 + 0.2 = 0.8 s. The next run
    // ends at 1.35 s, just after a fade of 0.5 s is over at 1.3 s, so both ends are checked with
    // 0.05 s to spare.
    run(0.6 + 0.2 - 0.05);
    EXPECT_FLOAT_EQ(error()->intro().text()->alpha(), 0);
    run(0.05 + 0.5 + 0.05);
    EXPECT_FLOAT_EQ(error()->intro().text()->alpha(), 1);
    EXPECT_FLOAT_EQ(error()->intro().icon()->alpha(), 1);
    // Text beside the icon: left of the panel's right margin, right of the icon.
    EXPECT_GE(error()->intro().text()->x(), error()->intro().icon()->x() + tile());
}

TEST_F(ErrorPanelTest, RemovedPanelTakesAllItsPartsAlong)
{
    page->showErrorPanel(info);
    page->removeErrorPanel();
    // The panel's parts are spread over the page's shared layers, so taking away the panel object
    // alone would leave them behind. Every layer is checked, and a leftover is reported by its
    // layer's name.
    for (const auto& name : glimmet::Page::layerNames())
        EXPECT_EQ(page->layers->at(name)->numChildren(), 0) << name;
}

TEST_F(ErrorPanelTest, NothingOverlapsAndThePanelStaysOnScreen)
{
    for (const auto& screen : SCREENS) {
        SCOPED_TRACE(std::to_string(screen[0]) + "x" + std::to_string(screen[1]));
        useScreen(screen[0], screen[1]);
        page->showErrorPanel(info);
        ASSERT_TRUE(error());
        // Read again for each screen, because the panel's expected width and the icon's box are
        // both measured in tiles.
        const float t = tile();
        const glimmet::engine::Rectangle panel{error()->x(), error()->y(), error()->panelWidth(), error()->panelHeight()};
        EXPECT_FLOAT_EQ(panel.width, 6 * t);
        EXPECT_TRUE(within(panel, {0, 0, static_cast<float>(screen[0]), static_cast<float>(screen[1])}));
        const auto icon = glimmet::engine::Rectangle{error()->intro().icon()->x(), error()->intro().icon()->y(), t, t};
        EXPECT_TRUE(within(icon, panel));
        std::vector<glimmet::engine::Rectangle> boxes;
        // Each box is compared with those collected before it and then added, so every pair of
        // buttons is tested once: three buttons make three pairs.
        for (const auto& button : error()->buttons()) {
            const auto box = boxOf(*button->box());
            EXPECT_TRUE(within(box, panel));
            EXPECT_FALSE(overlaps(box, icon));
            EXPECT_FALSE(overlaps(box, boxOf(*error()->titleBar())));
            for (const auto& other : boxes)
                EXPECT_FALSE(overlaps(box, other));
            boxes.push_back(box);
        }
        EXPECT_FALSE(overlaps(icon, boxOf(*error()->titleBar())));
        // The text must fit between the icon's right edge and the panel's right edge.
        EXPECT_GE(error()->intro().text()->x(), icon.x + icon.width);
        EXPECT_LE(error()->intro().text()->x() + error()->intro().text()->width(), panel.x + panel.width);
    }
}

} // namespace
