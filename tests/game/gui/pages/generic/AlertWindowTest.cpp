// Tests of the alert box: its buttons and their actions by type, and its fit on the page.
#include "game/gui/pages/generic/AlertWindow.hpp"

#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/StockPanelFixture.hpp"

#include <gtest/gtest.h>

using glimmet::AlertWindow;
using glimmet::GenericButton;
using nlohmann::json;

namespace {

// Drives the alert box through the page that owns it: addAlertBox puts it up, and the tests then
// look at the box, its buttons and the page's blocker. They cover the button set of each type, the
// replacing and removing of a box, and the layout on several screen sizes. Clicks reach the tests
// through the fixture's clicks list, which collects the action of each button that responds.
class AlertWindowTest : public glimmet::testing::StockPanelFixture {
protected:
    // Looked up afresh on each call, since a new box replaces the old one. Null when the page has
    // no alert or one of another type.
    std::shared_ptr<AlertWindow> alert() const { return std::dynamic_pointer_cast<AlertWindow>(page->alert); }
};

TEST_F(AlertWindowTest, ButtonsAndActionsFollowTheType)
{
    // The three lists run in step with the buttons, from left to right.
    struct Case {
        const char* type;
        std::vector<std::string> actions;
        std::vector<int> icons;
        std::vector<std::string> iconAligns;
    };
    // An action ends in the name given to addAlertBox, here "quit".
    const std::vector<Case> cases = {
        {"warning", {"alert-ok-quit"}, {1}, {"left"}},
        {"confirm", {"alert-no-quit", "alert-yes-quit"}, {2, 1}, {"left", "right"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Clicks of the previous type would otherwise count against this one.
        clicks.clear();
        page->addAlertBox("quit", c.type, {{"title", "QUIT?"}, {"body", "Sure?"}, {"colour", 3}});
        ASSERT_TRUE(alert());
        const auto& buttons = alert()->buttons();
        // Stops here on a mismatch, because the loop below uses the button index on the expected
        // lists too.
        ASSERT_EQ(buttons.size(), c.actions.size());
        // Shown only after the fade: a click on a half-shown button does nothing.
        buttons[0]->click();
        EXPECT_TRUE(clicks.empty());
        run(1.0);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->config["colour"], 3);
            EXPECT_EQ(buttons[i]->config["icon"], c.icons[i]);
            // A button that sets no iconAlign counts as left.
            EXPECT_EQ(buttons[i]->config.value("iconAlign", "left"), c.iconAligns[i]);
            buttons[i]->click();
        }
        EXPECT_EQ(clicks, std::vector<json>(c.actions.begin(), c.actions.end()));
    }
}

TEST_F(AlertWindowTest, ReplacingTheBoxKeepsOneBoxAndItsBlocker)
{
    page->addAlertBox("one", "warning", {{"title", "A"}});
    // A weak pointer, so that the test itself does not keep the first box alive; it expires only
    // once nothing else holds the box either.
    std::weak_ptr<AlertWindow> first = alert();
    page->addAlertBox("two", "confirm", {{"title", "B"}});
    EXPECT_TRUE(first.expired());
    ASSERT_TRUE(page->blocker);
    EXPECT_EQ(alert()->buttons().size(), 2u);
    // The old box's buttons went with it: only the new box's touch areas remain over the blocker.
    const auto& interface = page->layers->at("interface");
    // The blocker is a QuickQuad in the same layer and is left out of the count. A leftover from
    // the "warning" box with its one button would make this 3 instead of 2.
    std::size_t touchAreas = 0;
    for (int i = 0; i < interface->numChildren(); ++i)
        if (auto quad = std::dynamic_pointer_cast<glimmet::QuickQuad>(interface->getChildAt(i)); quad && quad != page->blocker)
            ++touchAreas;
    EXPECT_EQ(touchAreas, 2u);
    page->removeAlertBox();
    EXPECT_FALSE(page->blocker);
    // Removing the box must clear the whole layer, or a stray touch area would stay over the page.
    EXPECT_EQ(interface->numChildren(), 0);
}

TEST_F(AlertWindowTest, NothingOverlapsAndTheBoxStaysOnScreen)
{
    for (const auto& screen : SCREENS) {
        SCOPED_TRACE(std::to_string(screen[0]) + "x" + std::to_string(screen[1]));
        useScreen(screen[0], screen[1]);
        page->addAlertBox("quit", "confirm", {{"title", "QUIT?"}, {"body", "Sure?"}, {"colour", 3}});
        ASSERT_TRUE(alert());
        // Read after useScreen, as the expected sizes below are multiples of the tile.
        const float t = tile();
        const glimmet::engine::Rectangle panel{alert()->x(), alert()->y(), alert()->panelWidth(), alert()->panelHeight()};
        EXPECT_FLOAT_EQ(panel.width, 7 * t);
        // The height is rounded to whole pixels: a tile of 64 gives 268.8, so 269.
        EXPECT_FLOAT_EQ(panel.height, std::round(4.2f * t));
        EXPECT_TRUE(within(panel, {0, 0, static_cast<float>(screen[0]), static_cast<float>(screen[1])}));
        EXPECT_TRUE(within(boxOf(*alert()->titleBar()), panel));
        EXPECT_TRUE(within(boxOf(*alert()->body()), panel));
        EXPECT_FALSE(overlaps(boxOf(*alert()->titleBar()), boxOf(*alert()->body())));
        const auto& buttons = alert()->buttons();
        ASSERT_EQ(buttons.size(), 2u);
        const auto first = boxOf(*buttons[0]->box());
        const auto second = boxOf(*buttons[1]->box());
        EXPECT_TRUE(within(first, panel));
        EXPECT_TRUE(within(second, panel));
        EXPECT_FALSE(overlaps(first, second));
        // Together with the checks above, this means the two buttons fill the panel's width with
        // no gap between them.
        EXPECT_FLOAT_EQ(first.width + second.width, panel.width);
        // The body text's box ends above the buttons.
        const auto text = boxOf(*alert()->bodyText());
        // y grows downwards, so the text's lower edge may touch the top of the buttons but not
        // pass it.
        EXPECT_LE(text.y + text.height, first.y);
        EXPECT_FALSE(overlaps(boxOf(*alert()->titleBar()), first));
    }
}

} // namespace
