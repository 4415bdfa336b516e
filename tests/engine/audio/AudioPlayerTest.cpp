// AudioPlayer on SDL's dummy driver: channels, plays, stop, and silence when closed.
#include "engine/audio/AudioPlayer.hpp"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace glimmet::engine {
namespace {

// A second of silence in the mixer's own format, so no file is needed.
std::shared_ptr<SoundClip> silence(std::vector<Uint8>& samples)
{
    samples.assign(MIX_DEFAULT_FREQUENCY * 4, 0);
    return std::make_shared<SoundClip>(Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size())));
}

TEST(AudioPlayerTest, ClosedPlayerDoesNothing)
{
    AudioPlayer player([](std::string_view) {});
    // A chunk that would play on an open player; SDL_mixer frees it with SDL_free.
    const auto clip = std::make_shared<SoundClip>(static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk))));
    EXPECT_EQ(player.play(clip), -1);
    EXPECT_FALSE(player.isPlaying(0));
    player.stop(0);
    player.stopAll();
    player.pauseAll();
    player.resumeAll();
}

TEST(AudioPlayerTest, PlaysOnTheDummyDriverAndKeepsTheChunkWhilePlaying)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioPlayer player;
    if (!player.open())
        GTEST_SKIP() << "no audio driver here";
    std::vector<Uint8> samples;
    auto chunk = silence(samples);
    std::weak_ptr<SoundClip> watch = chunk;

    const int first = player.play(chunk, 0.5f, -1.0f, 1000);
    const int second = player.play(chunk, 2.0f, 7.0f, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Mix_Volume(first, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(second, -1), MIX_MAX_VOLUME) << "volume is clamped to 1";
    EXPECT_TRUE(player.isPlaying(first));

    chunk.reset();
    EXPECT_FALSE(watch.expired()) << "a playing chunk must stay alive";
    player.stop(first);
    EXPECT_FALSE(player.isPlaying(first));
    EXPECT_TRUE(player.isPlaying(second));
    player.stopAll();
    player.update();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(player.play(nullptr), -1);
    EXPECT_FALSE(player.isPlaying(-1));
    EXPECT_FALSE(player.isPlaying(AudioPlayer::CHANNELS + 5));
    player.close();
}

} // namespace
} // namespace glimmet::engine
