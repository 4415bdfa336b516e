// Delayed calls, repeating timers and the frame clock: the time-keeping pieces besides tweens.
#include "engine/animation/DelayedCall.hpp"
#include "engine/animation/FrameClock.hpp"
#include "engine/animation/RepeatingTimer.hpp"

#include <gtest/gtest.h>

namespace glimmet::engine {
namespace {

// Feeds hand-picked seconds to the time-keeping classes and checks how often their callbacks ran,
// so no test waits for real time. Callbacks count into locals captured by reference, and the frame
// clock reads a lambda as its time source. State carries from one advance to the next, so the
// steps within a test must keep their order.
TEST(DelayedCallTest, FiresOnceAtItsTimeAndRepeatsWithCarryOver)
{
    int calls = 0;
    DelayedCall once([&] { ++calls; }, 0.5);
    once.advanceTime(0.49);
    EXPECT_EQ(calls, 0);
    once.advanceTime(0.01);
    EXPECT_EQ(calls, 1);
    once.advanceTime(5.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(once.isComplete());

    int ticks = 0;
    DelayedCall repeating([&] { ++ticks; }, 0.25);
    repeating.setRepeatCount(3);
    // The ticks at 0.25 and 0.5 fall inside this step and 0.1 is carried over. The next step has
    // room for many more, but the count of 3 allows one.
    repeating.advanceTime(0.6);
    EXPECT_EQ(ticks, 2);
    repeating.advanceTime(10.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(repeating.isComplete());
}

TEST(DelayedCallTest, ZeroDelayFiresOnTheNextAdvance)
{
    int calls = 0;
    DelayedCall call([&] { ++calls; }, 0.0);
    call.advanceTime(FrameClock::FIXED_STEP);
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCallTest, GoneOwnerCancels)
{
    auto owner = std::make_shared<int>(1);
    int calls = 0;
    DelayedCall call([&] { ++calls; }, 0.1, owner);
    // This drops the last strong reference, so the call must end without running its callback.
    owner.reset();
    call.advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(call.isComplete());
}

TEST(RepeatingTimerTest, CountsTicksStopsAtItsCountAndResets)
{
    std::vector<int> seen;
    RepeatingTimer timer(1.0, [&](int tick) { seen.push_back(tick); }, 3);
    timer.advanceTime(5.0);
    EXPECT_TRUE(seen.empty()) << "a timer does nothing before start";
    timer.start();
    // Ticks 1 and 2 fire with half a second left over; the next step brings tick 3 and the count
    // ends the run.
    timer.advanceTime(2.5);
    timer.advanceTime(5.0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(timer.running());
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    timer.start();
    timer.advanceTime(0.6);
    timer.advanceTime(0.6);
    EXPECT_EQ(timer.currentCount(), 1) << "reset also drops the time towards the next tick";
}

TEST(RepeatingTimerTest, HandlerMayStopTheTimer)
{
    // The handler is built before the timer exists, so it reaches it through a pointer set before
    // the start.
    RepeatingTimer* self = nullptr;
    int ticks = 0;
    RepeatingTimer timer(0.1, [&](int) {
        ++ticks;
        self->stop();
    });
    self = &timer;
    timer.start();
    timer.advanceTime(1.0);
    EXPECT_EQ(ticks, 1);
}

TEST(FrameClockTest, FixedStepIgnoresRealTime)
{
    double now = 0.0;
    // Each reading jumps 3 seconds, which a fixed step must not show.
    FrameClock clock(true, [&] { return now += 3.0; });
    for (int i = 0; i < 60; ++i)
        EXPECT_DOUBLE_EQ(clock.tick(), 1.0 / 60.0);
    EXPECT_EQ(clock.frame(), 60u);
    EXPECT_NEAR(clock.elapsed(), 1.0, 1e-12);
}

TEST(FrameClockTest, RealTimeStepsAreClamped)
{
    double now = 100.0;
    FrameClock clock(false, [&] { return now; });
    EXPECT_DOUBLE_EQ(clock.tick(), FrameClock::FIXED_STEP);
    now += 0.02;
    EXPECT_NEAR(clock.tick(), 0.02, 1e-12);
    now += 30.0;
    EXPECT_DOUBLE_EQ(clock.tick(), FrameClock::MAX_STEP) << "a stall must not jump every tween to its end";
    now -= 1.0;
    EXPECT_DOUBLE_EQ(clock.tick(), 0.0) << "time never runs backwards";
}

} // namespace
} // namespace glimmet::engine
