// Tests of touch routing: targets kept from began to ended, hover roll-off, bubbling.
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmet::engine;

namespace {

// Feeds touches to a stage through processTouch and checks which listeners run, with which phase
// and in what order. Three tests share a scene of two buttons that log each event under their own
// name, with the phase turned into a word here, and compare the whole log. The other two build a
// small tree with their own listeners, to follow an event up through the ancestors and to change
// the tree in mid-dispatch.
const char* phaseName(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Hover: return "hover";
    }
    return "?";
}

// Two buttons side by side; each logs what a roll-state item would see.
struct Buttons {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Quad> left = stage->addChild(std::make_shared<Quad>(40, 40));
    std::shared_ptr<Quad> right = stage->addChild(std::make_shared<Quad>(40, 40));
    std::vector<std::string> log;

    Buttons()
    {
        // left covers x from 0 to 40 and right from 50 to 90, both down to y 40. That leaves a gap
        // at x 45 and bare stage at (95, 95).
        right->setX(50);
        listen(left, "left");
        listen(right, "right");
    }

    void listen(const std::shared_ptr<Quad>& button, const std::string& name)
    {
        // A raw pointer, because a shared one inside the button's own listener would make the
        // button keep itself alive.
        const Quad* self = button.get();
        button->addTouchListener([this, self, name](TouchEvent& event) {
            // Null when the event carries no touch on this button, which is how a button learns
            // that the pointer has left it; that is logged as "off".
            const Touch* touch = event.getTouch(self);
            log.push_back(name + ":" + (touch ? phaseName(touch->phase) : "off"));
        });
    }
};

} // namespace

TEST(TouchTest, BeganTargetKeepsMovesAndEnd)
{
    Buttons scene;
    scene.stage->processTouch(1, TouchPhase::Began, 10, 10);
    // x 60 lies over right, yet the touch stays with left, where it began.
    scene.stage->processTouch(1, TouchPhase::Moved, 60, 10);
    scene.stage->processTouch(1, TouchPhase::Ended, 60, 10);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"left:began", "left:moved", "left:ended"}));
    EXPECT_TRUE(scene.stage->activeTouches().empty());

    // The end position lies outside the button: what a click check reads.
    scene.log.clear();
    Point where;
    scene.left->addTouchListener([&](TouchEvent& event) {
        // The location is taken in the parent's space so that it can be compared with bounds()
        // below.
        if (const Touch* touch = event.getTouch(scene.left.get(), TouchPhase::Ended))
            where = touch->getLocation(scene.left->parent());
    });
    scene.stage->processTouch(2, TouchPhase::Began, 10, 10);
    // x 45 is past left's edge at 40, so left receives the end although the point lies outside it.
    scene.stage->processTouch(2, TouchPhase::Ended, 45, 12);
    EXPECT_FALSE(scene.left->bounds().contains(where.x, where.y));

    // Moves and ends of touches that never began go nowhere.
    scene.log.clear();
    scene.stage->processTouch(7, TouchPhase::Moved, 10, 10);
    scene.stage->processTouch(7, TouchPhase::Ended, 10, 10);
    EXPECT_TRUE(scene.log.empty());
}

TEST(TouchTest, TwoFingersKeepTheirOwnTargets)
{
    Buttons scene;
    scene.stage->processTouch(1, TouchPhase::Began, 10, 10);
    scene.stage->processTouch(2, TouchPhase::Began, 60, 10);
    scene.stage->processTouch(1, TouchPhase::Moved, 70, 10);
    // Touch 2 ends over left but is still reported to right: targets are kept per touch id.
    scene.stage->processTouch(2, TouchPhase::Ended, 5, 5);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"left:began", "right:began", "left:moved", "right:ended"}));
}

TEST(TouchTest, HoverRollsOffTheOldTarget)
{
    Buttons scene;
    scene.stage->processTouch(0, TouchPhase::Hover, 10, 10);
    scene.stage->processTouch(0, TouchPhase::Hover, 20, 10);
    // One step makes two events: the old target hears that it lost the pointer before the new one
    // hears the hover.
    scene.stage->processTouch(0, TouchPhase::Hover, 60, 10);
    scene.stage->processTouch(0, TouchPhase::Hover, 95, 95);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"left:hover", "left:hover", "left:off", "right:hover", "right:off"}));

    // Pressing where the pointer hovers starts an ordinary touch on that object.
    scene.log.clear();
    scene.stage->processTouch(0, TouchPhase::Hover, 10, 10);
    // The press does not roll the hover off first, so no "left:off" comes between hover and began.
    scene.stage->processTouch(0, TouchPhase::Began, 10, 10);
    scene.stage->processTouch(0, TouchPhase::Hover, 60, 10); // ignored while the button is down
    scene.stage->processTouch(0, TouchPhase::Ended, 10, 10);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"left:hover", "left:began", "left:ended"}));
}

TEST(TouchTest, EventsBubbleToAncestorsUntilStopped)
{
    auto stage = std::make_shared<Stage>(100, 100);
    auto layer = stage->addChild(std::make_shared<Container>());
    auto button = layer->addChild(std::make_shared<Quad>(40, 40));
    std::vector<std::string> log;
    button->addTouchListener([&](TouchEvent& event) {
        log.push_back("button");
        EXPECT_EQ(event.currentTarget(), button.get());
    });
    const auto layerListener = layer->addTouchListener([&](TouchEvent& event) {
        // The event still carries the button's touch when it reaches the layer; "layer?" in the
        // log would mean that it was lost on the way up.
        log.push_back(event.interactsWith(button.get()) ? "layer" : "layer?");
        event.stopPropagation();
    });
    stage->addTouchListener([&](TouchEvent&) { log.push_back("stage"); });

    stage->processTouch(1, TouchPhase::Began, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "layer"}));

    log.clear();
    // With the listener that stopped the event gone, the end of the same touch climbs on to the
    // stage.
    layer->removeTouchListener(layerListener);
    stage->processTouch(1, TouchPhase::Ended, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "stage"}));
}

TEST(TouchTest, ListenersMayRemoveTheTargetAndOtherListeners)
{
    auto stage = std::make_shared<Stage>(100, 100);
    auto button = stage->addChild(std::make_shared<Quad>(40, 40));
    int later = 0;
    // Captured by reference, since the id is known only after the listener that uses it has been
    // added.
    DisplayObject::ListenerId second = 0;
    button->addTouchListener([&](TouchEvent&) {
        // The second listener is next in line for this very event, so the removal has to count at
        // once for later to stay 0.
        button->removeTouchListener(second);
        // This has to come before the reset, as the listener reaches the button through the
        // captured pointer that the reset empties.
        button->removeFromParent();
        button.reset(); // only the dispatch keeps it alive now
    });
    second = button->addTouchListener([&](TouchEvent&) { ++later; });
    stage->processTouch(1, TouchPhase::Began, 10, 10);
    EXPECT_EQ(later, 0);
    stage->processTouch(1, TouchPhase::Ended, 10, 10); // the target is gone: nothing to call
    EXPECT_EQ(stage->numChildren(), 0);
}
