// Tests of the notification queue: banners one at a time with their slide, hold and pause,
// colours in turn, notices that jump the queue, longer holds, sounds and banner sizes.
#include "game/gui/notifications/NotificationHandler.hpp"

#include "game/Services.hpp"
#include "game/gui/notifications/NotificationFixture.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using glimmet::services;
using glimmet::Helper;
using glimmet::NotificationHandler;
using glimmet::NotificationItem;
using glimmet::Record;
using nlohmann::json;

namespace {

class NotificationHandlerTest : public glimmet::testing::NotificationFixture {
protected:
    // The labels of the banners in the order they came on screen, until the given time. One banner
    // serves every notice in turn, so a new one shows by its label, not by its address.
    std::vector<std::string> bannersUntil(double at)
    {
        std::vector<std::string> labels;
        while (now() < at) {
            // The banner already on screen is listed first, and gaps without a banner are skipped.
            // Two notices in a row with the same label would be listed once, so the tests that use
            // this need distinct labels.
            if (handler->item() && (labels.empty() || labels.back() != label()))
                labels.push_back(label());
            runTo(now() + FRAME);
        }
        return labels;
    }

    int colourOf(const std::shared_ptr<NotificationItem>& item) const
    {
        // The fallback of -1 keeps a missing colour apart from the first colour, which is 0.
        return Record::integer(item->config["itemInfo"], "colour", -1);
    }
};

} // namespace

TEST_F(NotificationHandlerTest, ThreeNoticesAtOnceComeOneAfterAnotherWithTheirSlideHoldAndPause)
{
    notify({{"label", "A"}});
    notify({{"label", "B"}});
    notify({{"label", "C"}});
    EXPECT_TRUE(handler->inMotion());
    // The queue counts waiting notices only: of the three sent, A is already on screen.
    EXPECT_EQ(handler->queueSize(), 2u);
    EXPECT_EQ(label(), "A");

    // Each banner: 0.3 s in, 1.8 s held, 0.4 s out; the next starts its slide 0.3 s later.
    struct Sample {
        double at;
        const char* label;
        const char* phase;
    };
    // A slides in until 0.3, holds until 2.1 and is gone at 2.5. B then stands above the screen
    // until 2.8, rests from 3.1 to 4.9 and is gone at 5.3. C follows 2.8 s later again and is gone
    // at 8.1, so nothing is left at 8.3.
    const Sample samples[] = {{0.15, "A", "moving"}, {1.0, "A", "rest"},   {2.0, "A", "rest"},    {2.3, "A", "moving"},
                              {2.65, "B", "above"},  {2.95, "B", "moving"}, {4.0, "B", "rest"},   {5.1, "B", "moving"},
                              {5.45, "C", "above"},  {5.75, "C", "moving"}, {7.5, "C", "rest"},   {7.9, "C", "moving"},
                              {8.3, "", "none"}};
    std::map<std::string, int> colours;
    for (const auto& sample : samples) {
        runTo(sample.at);
        SCOPED_TRACE(sample.at);
        EXPECT_EQ(label(), sample.label);
        EXPECT_EQ(phase(), sample.phase);
        if (handler->item())
            colours[label()] = colourOf(handler->item());
    }
    EXPECT_EQ(colours, (std::map<std::string, int>{{"A", 0}, {"B", 1}, {"C", 2}}));
    EXPECT_FALSE(handler->inMotion());
    EXPECT_EQ(handler->queueSize(), 0u);

    // Colours go on from the last notice and wrap after the fifth.
    notify({{"label", "D"}});
    notify({{"label", "E"}});
    notify({{"label", "F"}});
    std::vector<int> next;
    std::string last;
    // Three banners need 3 * 2.8 = 8.4 s at most, so 9 s is enough to see them all.
    const double end = now() + 9;
    while (now() < end) {
        if (handler->item() && label() != last) {
            last = label();
            next.push_back(colourOf(handler->item()));
        }
        runTo(now() + FRAME);
    }
    EXPECT_EQ(next, (std::vector<int>{3, 4, 0}));
}

TEST_F(NotificationHandlerTest, TheBannerDipsBeforeItRisesAway)
{
    notify({{"label", "A"}});
    // The way out starts at 2.1 and ends at 2.5. As y grows downwards, 0.1 s into it the banner is
    // below its rest position, and just before the end it is above it.
    runTo(2.2);
    ASSERT_EQ(label(), "A");
    EXPECT_GT(handler->item()->y(), restY());
    runTo(2.45);
    EXPECT_LT(handler->item()->y(), restY());
}

TEST_F(NotificationHandlerTest, AFrontNoticeIsShownNextWithoutInterruptingTheBannerOnScreen)
{
    notify({{"label", "award 1"}});
    notify({{"label", "award 2"}});
    notify({{"label", "award 3"}});
    runTo(1.0);
    const auto showing = handler->item();
    // At 1.0 s the first award is at rest and two are waiting, so the front notice makes the queue
    // three long.
    notify({{"label", "hurry"}, {"toFront", true}});
    EXPECT_EQ(handler->item(), showing);
    EXPECT_EQ(phase(), "rest");
    EXPECT_EQ(handler->queueSize(), 3u);

    runTo(2.3);
    EXPECT_EQ(handler->item(), showing);
    // Counting goes on from 2.3 s, while the first award is still leaving, so it is listed too.
    // The fourth banner is gone by 3 * 2.8 + 2.5 = 10.9 s, within the 12 s allowed.
    EXPECT_EQ(bannersUntil(12), (std::vector<std::string>{"award 1", "hurry", "award 2", "award 3"}));
}

TEST_F(NotificationHandlerTest, TheTimeFactorStretchesTheHold)
{
    struct Case {
        json factor;
        double hold;
    };
    // The factor multiplies the hold alone: 1.5 * 1.8 = 2.7 s, while the slides keep their length.
    // A factor that is not a number leaves the hold at 1.8 s.
    const Case cases[] = {{1, 1.8}, {1.5, 2.7}, {"slow", 1.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor.dump());
        const double start = now();
        notify({{"label", "A"}, {"timeFactor", c.factor}});
        // The phase is checked 0.1 s before and after the hold ends. For the factor 1.5 that means
        // at rest 2.9 s after the start, moving at 3.1 s and gone at 3.5 s.
        runTo(start + 0.3 + c.hold - 0.1);
        EXPECT_EQ(phase(), "rest");
        runTo(start + 0.3 + c.hold + 0.1);
        EXPECT_EQ(phase(), "moving");
        runTo(start + 0.3 + c.hold + 0.4 + 0.1);
        EXPECT_EQ(phase(), "none");
        EXPECT_FALSE(handler->inMotion());
    }
}

TEST_F(NotificationHandlerTest, SoundsPlayWhenTheirBannerIsShown)
{
    struct Case {
        const char* name;
        json info;
        std::vector<Sound> played;
    };
    const std::vector<Case> cases = {
        {"default", json::object(), {{"Achievement", 0.25f, 1}}},
        {"silent", {{"sound", ""}}, {}},
        {"own", {{"sound", "HurryUp"}, {"soundVolume", 0.15}, {"soundRepeat", 3}}, {{"HurryUp", 0.15f, 3}}},
    };
    // The log is never cleared, so the expected plays add up from case to case.
    std::vector<Sound> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notify(c.info);
        expected.insert(expected.end(), c.played.begin(), c.played.end());
        // No frame has run since the notice was sent, so on an empty screen the sound must play
        // within the event itself.
        EXPECT_EQ(soundsPlayed(), expected);
        // Three seconds outlast the 2.5 s banner. Without the wait the next notice would be queued
        // and its sound would come late.
        runTo(now() + 3);
    }

    // A waiting notice makes its sound when its own banner comes, not when it is queued.
    notify(json::object());
    notify(json::object());
    EXPECT_EQ(soundsPlayed().size(), expected.size() + 1);
    // The second banner takes its place above the screen at 2.5 s and sounds there, before its
    // slide starts at 2.8 s.
    runTo(now() + 2.6);
    EXPECT_EQ(soundsPlayed().size(), expected.size() + 2);
}

TEST_F(NotificationHandlerTest, BannersAreSizedByTheGridAndCentredAboveTheScreen)
{
    struct Case {
        int columns;
        float width;
    };
    // Tile 60, margin 15: 8 or 9 tiles less two margins.
    for (const auto& c : {Case{10, 450}, Case{15, 510}}) {
        SCOPED_TRACE(c.columns);
        // The columns change while the handler is already on the stage, so the size must be worked
        // out anew for a notice: 8 * 60 - 30 = 450 for 10 columns, 9 * 60 - 30 = 510 for 15.
        services().gridInfo["columns"] = c.columns;
        notify({{"label", "A"}});
        const auto item = handler->item();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->config["width"], c.width);
        EXPECT_EQ(item->config["height"], 90);
        EXPECT_EQ(item->config["margin"], 15);
        EXPECT_EQ(item->x(), std::round((stage->stageWidth() - c.width) / 2));
        EXPECT_EQ(item->y(), -94);
        runTo(now() + 1);
        EXPECT_EQ(item->y(), BORDER_Y + 15);
        // Three seconds in all have passed since the notice, so the screen is empty before the
        // next case asks for another width.
        runTo(now() + 2);
        EXPECT_FALSE(handler->item());
    }
}

TEST_F(NotificationHandlerTest, ANoticeThatIsNotARecordIsIgnored)
{
    Helper::stageEvent("notificationEvent", {{"method", "add"}, {"info", "award"}});
    Helper::stageEvent("notificationEvent", {{"method", "add"}});
    EXPECT_FALSE(handler->item());
    EXPECT_FALSE(handler->inMotion());
    // An ignored notice must not use up a colour either; -1 means that none has been given out
    // yet.
    EXPECT_EQ(handler->lastColour(), -1);
}

TEST_F(NotificationHandlerTest, LeavingTheStageEndsTheBannerAndItsSlide)
{
    notify({{"label", "A"}});
    notify({{"label", "B"}});
    runTo(1.0);
    // A weak pointer, so that the test itself does not keep the banner alive.
    std::weak_ptr<NotificationItem> banner = handler->item();
    handler->removeFromParent();
    EXPECT_FALSE(handler->item());
    EXPECT_EQ(handler->queueSize(), 0u);
    // Running past 2.5 s, when the slide would have ended and B would have come, gives anything
    // still moving the banner time to let go of it. The fixture's TearDown removes the handler a
    // second time, so removal must also work off the stage.
    runTo(4.0);
    EXPECT_TRUE(banner.expired());
}
