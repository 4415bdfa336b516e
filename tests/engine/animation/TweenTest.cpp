// Tween timing: delay, start value, repeat and reverse, carried-over time, callbacks.
#include "engine/animation/Tween.hpp"

#include <gtest/gtest.h>

namespace glimmet::engine {
namespace {

// Steps single tweens by hand, without a juggler, and checks the animated value and the callback
// counts after each step. Getters and setters are lambdas over locals, so a test can change the
// value behind the tween's back. Time adds up over the steps: first the delay, then the cycles,
// with what is left of a step carried into the next cycle.
TEST(TweenTest, StartValueIsReadWhenTheDelayEnds)
{
    float value = 0.0f;
    auto target = std::make_shared<int>(0);
    Tween tween(target, 1.0);
    int starts = 0;
    tween.animate([&] { return value; }, [&](float v) { value = v; }, 100.0f).setDelay(0.5).onStart([&] { ++starts; });
    tween.advanceTime(0.4);
    EXPECT_EQ(starts, 0);
    value = 50.0f;
    tween.advanceTime(0.2);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 55.0f, 1e-3) << "from 50 towards 100, a tenth of the way";
    tween.advanceTime(0.9);
    EXPECT_FLOAT_EQ(value, 100.0f);
    EXPECT_TRUE(tween.isComplete());
}

TEST(TweenTest, RepeatWithReverseAndCarryOver)
{
    float value = 0.0f;
    // An empty target ties the tween to no object's lifetime.
    Tween tween({}, 1.0);
    int repeats = 0;
    int completes = 0;
    tween.animate([&] { return value; }, [&](float v) { value = v; }, 10.0f)
        .setRepeatCount(3)
        .setReverse(true)
        .onRepeat([&] { ++repeats; })
        .onComplete([&] { ++completes; });
    tween.advanceTime(1.25);
    EXPECT_EQ(repeats, 1);
    EXPECT_NEAR(value, 7.5f, 1e-3) << "the second cycle runs backwards";
    // The remaining 0.75 of the backward cycle and the whole forward third one fit in here, so the
    // value ends at 10. Three cycles make two repeats and one completion.
    tween.advanceTime(10.0);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    tween.advanceTime(1.0);
    EXPECT_EQ(completes, 1);
}

TEST(TweenTest, EndlessRepeatSurvivesAHugeStep)
{
    Tween tween({}, 0.0);
    int repeats = 0;
    // A repeat count of 0 means endless. With no duration either, the step must still return after
    // a finite number of repeats.
    tween.setRepeatCount(0).onRepeat([&] { ++repeats; });
    tween.advanceTime(0.25);
    EXPECT_GE(repeats, 2000);
    EXPECT_FALSE(tween.isComplete());
}

TEST(TweenTest, CallbackThatDropsTheTargetIsSafe)
{
    auto target = std::make_shared<float>(0.0f);
    Tween tween(target, 1.0);
    tween.animate(
        [&] { return target ? *target : 0.0f; },
        [&](float v) {
            if (target)
                *target = v;
        },
        1.0f);
    // The target goes in the middle of an advance. The accessors capture the same pointer by
    // reference, hence their null checks.
    tween.onUpdate([&] { target.reset(); });
    tween.advanceTime(0.5);
    EXPECT_FALSE(tween.isComplete());
    tween.advanceTime(0.5);
    EXPECT_TRUE(tween.isComplete()) << "a gone target ends the tween";
}

TEST(TweenTest, RestartPlaysAsATweenMadeAnew)
{
    // Played through twice, the second time with new ends, a delay and a shorter time: it repeats and
    // calls back as a new tween with these settings would, from the value found when it starts.
    float x = 0.0f;
    float y = 0.0f;
    Tween tween({}, 1.0);
    int starts = 0;
    int repeats = 0;
    int completes = 0;
    tween.animate([&] { return x; }, [&](float v) { x = v; }, 10.0f)
        .animate([&] { return y; }, [&](float v) { y = v; }, 100.0f)
        .setRepeatCount(2)
        .onStart([&] { ++starts; })
        .onRepeat([&] { ++repeats; })
        .onComplete([&] { ++completes; });
    tween.advanceTime(2.0);
    ASSERT_TRUE(tween.isComplete());
    EXPECT_EQ(repeats, 1);

    tween.restart(0.5, 0.25, {20.0f});
    EXPECT_FALSE(tween.isComplete());
    EXPECT_DOUBLE_EQ(tween.totalTime(), 0.5);
    EXPECT_DOUBLE_EQ(tween.delay(), 0.25);
    // Set after the restart, so the second run ends its first cycle at 20 only by reading its
    // start value late.
    x = 0.0f;
    tween.advanceTime(0.25);
    EXPECT_EQ(starts, 1) << "not started before its delay is over";
    // The delay is spent, so this is exactly the first cycle of 0.5; the second one follows below
    // and completes the tween.
    tween.advanceTime(0.5);
    EXPECT_EQ(starts, 2);
    EXPECT_NEAR(x, 20.0f, 1e-3) << "from the value it found at its start";
    EXPECT_FLOAT_EQ(y, 100.0f) << "a property past the new ends keeps its own";
    EXPECT_EQ(repeats, 2) << "the repeat count is played anew";
    tween.advanceTime(0.5);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(tween.isComplete());
}

} // namespace
} // namespace glimmet::engine
