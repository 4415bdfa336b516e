// Sound handler: genres and effects from sound names, profile settings, and no effects in the background.
#include "game/data/SoundHandler.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

// Drives SoundHandler through a fake output that writes down each start and stop, so the tests see
// what would be heard without an audio device. The handler takes a list of names, a loader that
// turns a name into a clip, and an output. FakeOutput serves both ends: chunkFor makes the clips
// and play finds their names again. Profile settings and the active flag live in the shared
// services, so SetUp renews them and tests change them between calls.
struct Played {
    std::string name;
    float volume;
    float pan;
    int plays;
    // The number the fake returned for this start, which a later stop is expected to name.
    int channel;
};

// Records what would be heard; clips are told apart by the name they were made for.
class FakeOutput : public SoundHandler::Output {
public:
    int play(const std::shared_ptr<glimmet::engine::SoundClip>& chunk, float volume, float pan, int plays) override
    {
        // Channels count up from 0 and are not reused, so a number in stopped points to exactly
        // one start. at() throws for a clip that chunkFor did not make.
        played.push_back({ m_names.at(chunk.get()), volume, pan, plays, m_nextChannel });
        return m_nextChannel++;
    }
    void stop(int channel) override { stopped.push_back(channel); }

    std::shared_ptr<glimmet::engine::SoundClip> chunkFor(const std::string& name)
    {
        auto chunk = std::make_shared<glimmet::engine::SoundClip>();
        // The names are keyed by address. Were a clip freed, a new one could get the same address
        // and overwrite its name, so the fake holds on to them all.
        m_keep.push_back(chunk);
        m_names[chunk.get()] = name;
        return chunk;
    }

    std::vector<Played> played;
    std::vector<int> stopped;

private:
    std::vector<std::shared_ptr<glimmet::engine::SoundClip>> m_keep;
    std::map<const glimmet::engine::SoundClip*, std::string> m_names;
    int m_nextChannel = 0;
};

class SoundHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services().appActive = true;
        services().sections.gameModes.reset();
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("Ann");
        m_output = std::make_shared<FakeOutput>();
    }

    SoundHandler make(const std::vector<std::string>& names)
    {
        // Through this local copy the loader shares ownership of the fake and does not depend on
        // the fixture's this pointer.
        auto output = m_output;
        return SoundHandler(names, [output](const std::string& name) { return output->chunkFor(name); }, output);
    }

    std::shared_ptr<FakeOutput> m_output;
};

TEST_F(SoundHandlerTest, NamesSortIntoGenresInLoadOrderAndEffectsById)
{
    // Both Tick effects share one id and the later in the list wins. The name music- has an empty
    // genre and yields no track.
    SoundHandler sounds = make({ "music-game-2", "SFX-Tick-a", "music-options-1", "music-game-1", "SFX-Tick-b", "other", "music-" });
    EXPECT_EQ(sounds.tracks("game"), (std::vector<std::string> { "music-game-2", "music-game-1" }));
    EXPECT_EQ(sounds.tracks("options"), (std::vector<std::string> { "music-options-1" }));
    EXPECT_TRUE(sounds.tracks("").empty());

    sounds.playSound("Tick", 0.1f, -0.5f, 3);
    ASSERT_EQ(m_output->played.size(), 1u);
    EXPECT_EQ(m_output->played[0].name, "SFX-Tick-b");
    EXPECT_FLOAT_EQ(m_output->played[0].volume, 0.1f);
    EXPECT_FLOAT_EQ(m_output->played[0].pan, -0.5f);
    EXPECT_EQ(m_output->played[0].plays, 3);
}

TEST_F(SoundHandlerTest, AOneTrackGenreNeverRestarts)
{
    SoundHandler sounds = make({ "music-options-1", "music-game-1", "music-game-2" });
    // Five requests for the genre's only track must lead to one start, since the track is already
    // playing.
    for (int page = 0; page < 5; ++page)
        sounds.playMusic("options", -1, 0.1f);
    ASSERT_EQ(m_output->played.size(), 1u);
    EXPECT_EQ(m_output->played[0].name, "music-options-1");
    EXPECT_EQ(m_output->played[0].plays, SoundHandler::MUSIC_PLAYS);
    EXPECT_TRUE(m_output->stopped.empty());

    // The track number counts from 0 in load order, so 1 is music-game-2. Changing track must also
    // stop channel 0, where the options music was playing.
    sounds.playMusic("game", 1);
    ASSERT_EQ(m_output->played.size(), 2u);
    EXPECT_EQ(m_output->played[1].name, "music-game-2");
    EXPECT_EQ(m_output->stopped, std::vector<int> { 0 });
    EXPECT_EQ(sounds.musicPlaying(), "music-game-2");

    // A genre or track that does not exist leaves the music playing.
    sounds.playMusic("credits");
    // The genre has two tracks, numbered 0 and 1, so 2 is just past the end.
    sounds.playMusic("game", 2);
    EXPECT_EQ(m_output->played.size(), 2u);

    sounds.stopMusic();
    // Nothing is left to stop the second time, so channel 1 may appear only once in the list.
    sounds.stopMusic();
    EXPECT_EQ(m_output->stopped, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(sounds.musicPlaying(), "");
}

TEST_F(SoundHandlerTest, RandomTracksComeFromTheGenre)
{
    // A fixed seed keeps the picks the same from run to run.
    services().random.seed(7);
    SoundHandler sounds = make({ "music-game-1", "music-game-2", "music-game-3" });
    for (int page = 0; page < 30; ++page)
        sounds.playMusic("game");
    // A pick that repeats the playing track starts nothing, so thirty calls give fewer starts than
    // calls, and only an empty list is ruled out here.
    ASSERT_FALSE(m_output->played.empty());
    for (const Played& played : m_output->played)
        EXPECT_EQ(played.name.rfind("music-game-", 0), 0u);
    // A repeat of the playing track never restarts it.
    for (std::size_t i = 1; i < m_output->played.size(); ++i)
        EXPECT_NE(m_output->played[i].name, m_output->played[i - 1].name);
}

TEST_F(SoundHandlerTest, MusicOffPlaysNothingUntilSwitchedOn)
{
    SoundHandler sounds = make({ "music-options-1" });
    services().cookie->saveUserData("music", "0");
    sounds.playMusic("options");
    EXPECT_TRUE(m_output->played.empty());

    services().cookie->saveUserData("music", "1");
    // Saving the setting starts no music by itself. It is read when playMusic is called, so the
    // page has to ask again.
    sounds.playMusic("options");
    EXPECT_EQ(m_output->played.size(), 1u);
}

TEST_F(SoundHandlerTest, EffectsNeedTheSettingTheIdAndAnActiveApp)
{
    SoundHandler sounds = make({ "SFX-Button", "music-options-1" });
    sounds.playSound("WordOK");
    // options is the genre of a loaded track, not an effect id, so playSound must not find it.
    sounds.playSound("options");
    EXPECT_TRUE(m_output->played.empty());

    services().cookie->saveUserData("sfx", "0");
    sounds.playSound("Button");
    EXPECT_TRUE(m_output->played.empty());

    // Absent counts as on.
    services().cookie->saveUserData("sfx", "");
    sounds.playSound("Button");
    EXPECT_EQ(m_output->played.size(), 1u);

    services().appActive = false;
    sounds.playSound("Button");
    services().appActive = true;
    // What was asked for in the background is not played on return either.
    EXPECT_EQ(m_output->played.size(), 1u);
    sounds.playSound("Button");
    EXPECT_EQ(m_output->played.size(), 2u);
}

TEST_F(SoundHandlerTest, WithoutAProfileEverythingCountsAsOn)
{
    SoundHandler sounds = make({ "SFX-Button", "music-options-1" });
    sounds.playSound("Button");
    sounds.playMusic("options");
    EXPECT_EQ(m_output->played.size(), 2u);
}

TEST_F(SoundHandlerTest, AMissingChunkOrAFailedStartIsNotRemembered)
{
    struct FailingOutput : SoundHandler::Output {
        int attempts = 0;
        // Returning -1 in place of a channel tells the handler that the clip did not start.
        int play(const std::shared_ptr<glimmet::engine::SoundClip>&, float, float, int) override { ++attempts; return -1; }
        void stop(int) override { }
    };
    auto failing = std::make_shared<FailingOutput>();
    auto chunk = std::make_shared<glimmet::engine::SoundClip>();
    SoundHandler sounds({ "music-options-1" }, [chunk](const std::string&) { return chunk; }, failing);
    sounds.playMusic("options");
    sounds.playMusic("options");
    // Had the failed start been remembered as playing, the second call would have counted as a
    // repeat and never reached the output.
    EXPECT_EQ(failing->attempts, 2);
    EXPECT_EQ(sounds.musicPlaying(), "");

    // This loader has no clip for any name, so neither music nor effects may get as far as the
    // output.
    SoundHandler silent({ "music-options-1", "SFX-Go" }, [](const std::string&) { return nullptr; }, m_output);
    silent.playMusic("options");
    silent.playSound("Go");
    EXPECT_TRUE(m_output->played.empty());
}

} // namespace
} // namespace glimmet
