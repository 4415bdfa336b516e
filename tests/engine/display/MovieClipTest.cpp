// Tests of frame stepping in movie clips.
#include "engine/display/MovieClip.hpp"
#include "engine/render/Texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace glimmet::engine;

namespace {

// Advances clips of three or four frames by chosen time steps and checks which frame shows,
// whether the clip still plays and how often completion is told. The textures are made from
// nullptr and serve as distinct pointers to compare.
std::vector<std::shared_ptr<Texture>> frames(int count)
{
    std::vector<std::shared_ptr<Texture>> result;
    for (int i = 0; i < count; ++i)
        result.push_back(std::make_shared<Texture>(nullptr));
    return result;
}

} // namespace

TEST(MovieClipTest, LoopsAndWrapsLargeSteps)
{
    const auto textures = frames(4);
    // At 10 frames a second a frame lasts 0.1 s and the loop of four 0.4 s.
    MovieClip clip(textures, 10);
    clip.advanceTime(0.05);
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.advanceTime(0.06);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(clip.texture(), textures[1]);
    // The total is now 0.11 + 2.1 = 2.21 s; less five loops of 0.4 s that leaves 0.21 s, inside
    // frame 2.
    clip.advanceTime(0.4 * 5 + 0.1); // five whole loops and one frame on
    EXPECT_EQ(clip.currentFrame(), 2);
    EXPECT_TRUE(clip.isPlaying());
}

TEST(MovieClipTest, StopsOnTheLastFrameWithoutLoop)
{
    auto clip = std::make_shared<MovieClip>(frames(3), 10);
    clip->setLoop(false);
    int completed = 0;
    clip->onComplete([&] { ++completed; });
    clip->advanceTime(10);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    // A finished clip does not complete a second time.
    clip->advanceTime(1);
    EXPECT_EQ(completed, 1);

    // stop() also rewinds, so after play() a step of 0.15 s lands in frame 1.
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->play();
    clip->advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClipTest, IgnoresStepsThatAreNotForward)
{
    MovieClip clip(frames(3), 10);
    clip.setCurrentFrame(1);
    // Which frame shows is left open; it only has to stay a valid index.
    for (double step : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(step);
        clip.advanceTime(step);
        EXPECT_GE(clip.currentFrame(), 0);
        EXPECT_LT(clip.currentFrame(), 3);
    }
    MovieClip empty({}, 10);
    empty.advanceTime(1);
    EXPECT_EQ(empty.texture(), nullptr);
}
