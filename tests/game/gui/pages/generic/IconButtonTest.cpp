// Tests of the header's icon button: parts, active state, clicks at any alpha, the back-key click.
#include "game/gui/pages/generic/IconButton.hpp"

#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

using glimmet::IconButton;
using nlohmann::json;

namespace {

using IconButtonTest = glimmet::testing::ToolkitFixture;

} // namespace

// The two colour settings are read differently: colour is an index into the current palette, so 1
// gives PALETTE_0[1], while iconColour is the colour value itself, so 2 stays 2.
TEST_F(IconButtonTest, PartsFillTheButtonAndTheTintIsLiteral)
{
    // The icon's width is not given here, so the 30 checked below can only come from the button's
    // own width.
    auto made = add<IconButton>(10, 10, {{"width", 30}, {"height", 30}, {"colour", 1}, {"iconColour", 2}});
    // An assertion rather than an expectation, because the next line dereferences the back.
    ASSERT_NE(made->back(), nullptr);
    EXPECT_EQ(made->back()->colour(), static_cast<std::uint32_t>(PALETTE_0[1]));
    EXPECT_EQ(made->iconImage()->width(), 30);
    EXPECT_EQ(made->iconImage()->colour(), 2u) << "not looked up in the palette";
    // Without its back the button reports a null pointer, so callers have to test back() before
    // they use it.
    auto bare = add<IconButton>(50, 10, {{"showBack", false}});
    EXPECT_EQ(bare->back(), nullptr);
}

// Only the active flag decides whether a tap sends an event. A faded button still answers, and
// switching it off and on again restores the clicks.
TEST_F(IconButtonTest, ClicksAtAnyAlphaOnlyWhileActive)
{
    auto events = record("genericButtonEvent");
    auto made = add<IconButton>(10, 10, {{"action", "close"}});
    made->setAlpha(0.3f);
    tap(20, 20);
    ASSERT_EQ(events->size(), 1u);
    // The extra parentheses keep the commas inside the braces from being taken for further macro
    // arguments.
    EXPECT_EQ(events->front(), (json{{"method", "click"}, {"action", "close"}}));
    made->setActive(false);
    tap(20, 20);
    EXPECT_EQ(events->size(), 1u);
    made->setActive(true);
    // The button moves from x 10 to 100, so the tap at 110 lands 10 inside its left edge, as the
    // tap at 20 did before.
    made->setX(100);
    tap(110, 20);
    EXPECT_EQ(events->size(), 2u) << "the touch area moves with the button";
}

// A simulated click sends its actions unchanged, but only if page is a text that is not empty;
// otherwise it sends nothing at all.
TEST_F(IconButtonTest, SimulatedClickNeedsAPageToGoTo)
{
    struct Case {
        const char* name;
        json actions;
        bool sends;
    };
    const Case cases[] = {
        {"a page", {{"method", "change"}, {"page", "menu"}}, true},
        {"an empty page", {{"method", "change"}, {"page", ""}}, false},
        {"no page", {{"method", "change"}}, false},
        {"a page that is not a text", {{"method", "change"}, {"page", 4}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case starts the count at zero, so the expected size is 1 or 0
        // whatever the earlier cases sent.
        auto events = record("pageEvent");
        auto made = add<IconButton>(0, 0, {{"event", "pageEvent"}, {"actions", c.actions}});
        made->simulatedClick();
        ASSERT_EQ(events->size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(events->front(), c.actions);
        }
        made->removeFromParent();
    }
}
