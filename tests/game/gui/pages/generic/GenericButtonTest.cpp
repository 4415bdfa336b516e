// Tests of the labelled button: placement of icon and texts, parts carried by x and alpha, clicks
// only on a release inside while fully shown, enabling and disabling, tear-down.
#include "game/gui/pages/generic/GenericButton.hpp"

#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

using glimmet::services;
using glimmet::GenericButton;
using nlohmann::json;

namespace {

class GenericButtonTest : public glimmet::testing::ToolkitFixture {
protected:
    // A 200 x 40 button at (20, 30): label spacing round(0.13 * 40) = 5, icon side 20.
    std::shared_ptr<GenericButton> button(json config = json::object())
    {
        config["width"] = 200;
        config["height"] = 40;
        return add<GenericButton>(20, 30, config);
    }
};

} // namespace

TEST_F(GenericButtonTest, IconAndLabelAreCentredAsAPair)
{
    // The pair starts at round(20 + 78.5) = 99. With the icon on the left, the label follows at 99
    // + 20 + 5 = 124; with the icon on the right, the label is at 99 and the icon at 99 + 18 + 5 =
    // 122. Icon -1 and an empty label mean that the part is not made, and the 0 given for its x is
    // not checked.
    struct Case {
        const char* name;
        int icon;
        const char* label;
        const char* align;
        float iconX, labelX;
    };
    // "AB" is 18 wide. Content widths: 18, 20, and 18 + 20 + 5 = 43, starting at round(20 + (200 - C) / 2).
    const Case cases[] = {
        {"label alone", -1, "AB", "left", 0, 111},
        {"icon alone", 5, "", "left", 110, 0},
        {"icon left", 5, "AB", "left", 99, 124},
        {"icon right", 5, "AB", "right", 122, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = button({{"icon", c.icon}, {"label", c.label}, {"iconAlign", c.align}});
        if (c.icon != -1) {
            ASSERT_NE(made->icon(), nullptr);
            EXPECT_EQ(made->icon()->x(), c.iconX);
            EXPECT_EQ(made->icon()->y(), 40) << "centred vertically";
            EXPECT_EQ(made->icon()->width(), 20);
            EXPECT_EQ(made->icon()->parent(), &layer("graphics"));
        } else {
            EXPECT_EQ(made->icon(), nullptr);
        }
        if (*c.label) {
            ASSERT_NE(made->label(), nullptr);
            // The expected positions rest on these text measures, so the case stops here if the
            // font yields others.
            ASSERT_EQ(made->label()->textBounds(), (glimmet::engine::Rectangle{0, 0, 18, 10}));
            EXPECT_EQ(made->label()->x(), c.labelX);
            EXPECT_EQ(made->label()->y(), 45) << "a 10-high label centred in 40";
            EXPECT_EQ(made->label()->boxWidth(), c.icon != -1 ? 160 : 200) << "the icon takes a square off the text box";
            EXPECT_EQ(made->label()->parent(), &layer("text"));
        } else {
            EXPECT_EQ(made->label(), nullptr);
        }
        made->removeFromParent();
    }
}

TEST_F(GenericButtonTest, SecondLineIsCentredUnderTheLabelAndTheBlockInTheButton)
{
    auto made = button({{"label", "ABCD"}, {"labelSub", "AB"}});
    ASSERT_NE(made->labelSub(), nullptr);
    // Block: 10 + gap ceil(6 * 1) + 10 = 26, so the label's top is 30 + round(7) = 37.
    EXPECT_EQ(made->label()->y(), 37);
    // The second line starts below the label and the gap: 37 + 10 + 6 = 53.
    EXPECT_EQ(made->labelSub()->y(), 53);
    // Both lines are measured in the text layer's coordinates, and their centres are compared
    // because their widths differ.
    const auto label = made->label()->getTextBounds(&layer("text"));
    const auto sub = made->labelSub()->getTextBounds(&layer("text"));
    EXPECT_FLOAT_EQ(sub.x + sub.width / 2, label.x + label.width / 2);

    auto alone = button({{"labelSub", "AB"}});
    EXPECT_EQ(alone->label(), nullptr);
    EXPECT_EQ(alone->labelSub(), nullptr) << "a second line needs a label";
}

TEST_F(GenericButtonTest, BoxSplitLinesAndTouchAreaFollowXAndAlpha)
{
    auto made = button({{"split", true}, {"colour", 1}, {"hitExpandY", 8}});
    ASSERT_NE(made->splitDark(), nullptr);
    EXPECT_EQ(made->box()->colour(), static_cast<std::uint32_t>(PALETTE_0[1]));
    EXPECT_EQ(made->splitDark()->x(), 19) << "just left of the box";
    EXPECT_EQ(made->splitLight()->x(), 20) << "on the box's first column";
    ASSERT_NE(made->hit, nullptr);
    EXPECT_EQ(made->hit->parent(), &layer("interface"));
    // The expansion goes upwards only: the top moves from 30 to 22 and the height grows from 40 to
    // 48, so the lower edge stays at 70.
    EXPECT_EQ(made->hit->y(), 22);
    EXPECT_EQ(made->hit->quadHeight(), 48);
    EXPECT_EQ(made->hit->alpha(), 0);

    // Each part's alpha is its own base value times the button's: the split lines have 0.1 and
    // 0.2, which at half alpha become 0.05 and 0.1. isShown needs the full alpha of 1.
    made->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(made->box()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(made->splitDark()->alpha(), 0.05f);
    EXPECT_FLOAT_EQ(made->splitLight()->alpha(), 0.1f);
    EXPECT_EQ(made->hit->alpha(), 0) << "the touch area stays transparent";
    EXPECT_FALSE(made->isShown);
    made->setAlpha(1);
    EXPECT_TRUE(made->isShown);

    // The parts live in shared layers and are not carried along by the display tree, so setX has
    // to move each one and keep its offset, such as the dark line's one pixel to the left.
    made->setX(70);
    EXPECT_EQ(made->box()->x(), 70);
    EXPECT_EQ(made->splitDark()->x(), 69);
    EXPECT_EQ(made->hit->x(), 70);
}

TEST_F(GenericButtonTest, ClicksOnlyOnAReleaseInsideWhileFullyShown)
{
    // With the expansion the touch area spans y 22 to 70. So 25 is inside although it is above the
    // visible box, 20 is outside, and a lift at 100 is below it.
    struct Case {
        const char* name;
        float alpha;
        float pressY, liftY;
        bool clicks;
    };
    const Case cases[] = {
        {"shown, lifted inside", 1.0f, 50, 50, true},
        {"almost shown", 0.99f, 50, 50, false},
        {"slid off before lifting", 1.0f, 50, 100, false},
        {"inside the expanded area above", 1.0f, 25, 25, true},
        {"above the expanded area", 1.0f, 20, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto events = record("genericButtonEvent");
        auto made = button({{"action", "go"}, {"hitExpandY", 8}});
        made->setAlpha(c.alpha);
        tap(100, c.pressY, 100, c.liftY);
        ASSERT_EQ(events->size(), c.clicks ? 1u : 0u);
        if (c.clicks) {
            EXPECT_EQ(events->front(), (json{{"method", "click"}, {"action", "go"}}));
        }
        made->removeFromParent();
    }
}

TEST_F(GenericButtonTest, AGivenEventCarriesItsActionsUnchanged)
{
    auto generic = record("genericButtonEvent");
    auto pages = record("pageEvent");
    // With an event named, the actions are sent as they stand: no click method is added, the
    // nested params survive, and no genericButtonEvent goes out beside it.
    const json actions = {{"method", "change"}, {"page", "options"}, {"params", {{"tab", 2}}}};
    button({{"event", "pageEvent"}, {"actions", actions}});
    tap(100, 50);
    EXPECT_TRUE(generic->empty());
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ(pages->front(), actions);
}

TEST_F(GenericButtonTest, DisablingFadesToAFifthAndStopsClicks)
{
    auto events = record("genericButtonEvent");
    auto made = button();
    const auto touch = made->hit;
    // The second argument delays the fade but not the loss of clicks, which is why the tap right
    // after it does nothing.
    made->setEnabled(false, 0.5);
    tap(100, 50);
    EXPECT_TRUE(events->empty()) << "disabled at once, before the fade";
    advance(0.5 + 0.7);
    EXPECT_FLOAT_EQ(made->alpha(), GenericButton::DISABLED_ALPHA);
    EXPECT_FALSE(made->isShown);

    made->setEnabled(true);
    EXPECT_EQ(made->hit, touch) << "an existing touch area is reused";
    // Enabling brings the touch area back into use at once, but alpha is still climbing from a
    // fifth, and a click needs it at 1. Of the four taps in this test, the last is the one that
    // counts.
    tap(100, 50);
    EXPECT_TRUE(events->empty()) << "not fully shown yet";
    advance(0.7);
    EXPECT_EQ(made->alpha(), 1);
    tap(100, 50);
    EXPECT_EQ(events->size(), 1u);
}

TEST_F(GenericButtonTest, ABuiltDisabledButtonGetsItsTouchAreaOnFirstEnabling)
{
    auto events = record("genericButtonEvent");
    auto made = button({{"enabled", false}});
    // Moved from 20 to 40 while there is no touch area to move along.
    made->setX(40);
    EXPECT_EQ(made->hit, nullptr);
    made->setEnabled(true);
    ASSERT_NE(made->hit, nullptr);
    EXPECT_EQ(made->hit->x(), 40) << "made where the button stands now";
    EXPECT_EQ(layer("interface").numChildren(), 1);
    advance(0.7);
    // The button now covers x 40 to 240. A touch area made at the original place would end at 220
    // and miss this tap.
    tap(230, 50);
    EXPECT_EQ(events->size(), 1u);
}

TEST_F(GenericButtonTest, EnablingInTheCurrentStateRestartsNothing)
{
    auto made = button();
    // A half-shown button that is already enabled gives the call something to spoil: a restarted
    // fade would add a tween or change this alpha.
    made->setAlpha(0.5f);
    made->setEnabled(true, 0);
    EXPECT_FALSE(services().juggler.containsTweens(made));
    EXPECT_FLOAT_EQ(made->alpha(), 0.5f);
}

TEST_F(GenericButtonTest, LeavingTheStageTakesEveryPartOutOfTheSharedLayers)
{
    auto made = button({{"label", "AB"}, {"labelSub", "A"}, {"icon", 5}, {"split", true}});
    // Starts a fade, so a tween is under way when the button leaves; removal must end it as well
    // as clear the layers.
    made->setEnabled(false);
    made->removeFromParent();
    for (const char* name : {"quads", "graphics", "text", "interface"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(layer(name).numChildren(), 0);
    }
    EXPECT_FALSE(services().juggler.containsTweens(made));
}

TEST_F(GenericButtonTest, WithoutSharedLayersThePartsStayInsideTheButton)
{
    // Here the parts are children of the button and use its coordinates: the box is at 0 and the
    // label at (200 - 18) / 2 = 91. The display tree applies the button's alpha to them, so
    // passing it on as well would show the box at 0.5 * 0.5 = 0.25.
    auto made = hostPage->addChild(std::make_shared<GenericButton>(20, 30, json{{"width", 200}, {"height", 40}, {"label", "AB"}}));
    EXPECT_EQ(made->box()->parent(), made.get());
    EXPECT_EQ(made->box()->x(), 0);
    EXPECT_EQ(made->label()->x(), 91);
    made->setAlpha(0.5f);
    EXPECT_EQ(made->box()->alpha(), 1) << "the button's own alpha already covers its children";
    auto events = record("genericButtonEvent");
    made->setAlpha(1);
    tap(100, 50);
    EXPECT_EQ(events->size(), 1u);
}
