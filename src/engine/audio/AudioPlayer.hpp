// Sound effects on SDL_mixer channels and streamed music on its music channel, with volume, pan and a count of plays.
#pragma once

#include "engine/audio/SoundClip.hpp"
#include "engine/platform/LogSink.hpp"

#include <SDL_mixer.h>
#include <memory>
#include <vector>

namespace glimmet::engine {

// Main thread only. Until open() succeeds every call does nothing, so a machine without sound
// (or a failing driver) runs the game silently instead of stopping it. One player is open at a time.
class AudioPlayer {
public:
    static constexpr int CHANNELS = 32;
    // What play() gives for a streamed clip: SDL_mixer's one music channel, beside the effects' ones.
    static constexpr int MUSIC_CHANNEL = CHANNELS;

    explicit AudioPlayer(LogSink log = {});
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool open();
    void close();
    bool isOpen() const { return m_open; }

    // volume 0..1, pan -1 (left) .. 1 (right), plays: how many times in a row (values below 1 play
    // once). Returns the channel, or -1 when nothing plays. The clip is kept alive while it plays.
    // A streamed clip takes the music channel from the music playing there; it is not panned.
    int play(const std::shared_ptr<SoundClip>& clip, float volume = 1.0f, float pan = 0.0f, int plays = 1);
    void stop(int channel);
    void stopAll();
    bool isPlaying(int channel) const;
    void pauseAll();
    void resumeAll();

    // Lets go of the chunks of channels that have finished; play() does it too.
    void update();

private:
    int freeChannel() const;
    int playStream(const std::shared_ptr<SoundClip>& clip, float volume, int plays);

    LogSink m_log;
    bool m_open = false;
    std::vector<std::shared_ptr<SoundClip>> m_playing;
    std::shared_ptr<SoundClip> m_stream;
};

} // namespace glimmet::engine
