// SDL_mixer channels and its music channel, with the clips they play kept alive until they stop.
#include "engine/audio/AudioPlayer.hpp"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace glimmet::engine {

namespace {

// SDL_mixer calls this on its audio thread and gives it no user data, so it only raises a flag;
// the main thread then looks at the channels itself and drops the chunks of the finished ones.
std::atomic<bool> g_channelFinished{false};
std::atomic<bool> g_playerOpen{false};

void onChannelFinished(int) { g_channelFinished.store(true, std::memory_order_release); }

Uint8 panGain(float side) { return static_cast<Uint8>(std::lround(255.0f * std::clamp(side, 0.0f, 1.0f))); }

} // namespace

AudioPlayer::AudioPlayer(LogSink log) : m_log(std::move(log))
{
    if (!m_log)
        m_log = logWarning;
}

AudioPlayer::~AudioPlayer() { close(); }

bool AudioPlayer::open()
{
    if (m_open)
        return true;
    if (g_playerOpen.exchange(true)) {
        m_log("AudioPlayer: another player holds the audio device; this one stays silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_log(std::string("AudioPlayer: no audio (SDL audio: ") + SDL_GetError() + "); the game runs silent");
        g_playerOpen = false;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_log(std::string("AudioPlayer: no audio (Mix_OpenAudio: ") + Mix_GetError() + "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_playerOpen = false;
        return false;
    }
    const int channels = Mix_AllocateChannels(CHANNELS);
    m_playing.assign(static_cast<std::size_t>(std::max(channels, 0)), nullptr);
    Mix_ChannelFinished(onChannelFinished);
    m_open = true;
    return true;
}

void AudioPlayer::close()
{
    if (!m_open)
        return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_stream.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_playing.clear();
    m_open = false;
    g_playerOpen = false;
}

int AudioPlayer::freeChannel() const
{
    for (std::size_t channel = 0; channel < m_playing.size(); ++channel)
        if (Mix_Playing(static_cast<int>(channel)) == 0)
            return static_cast<int>(channel);
    return -1;
}

int AudioPlayer::play(const std::shared_ptr<SoundClip>& clip, float volume, float pan, int plays)
{
    if (!m_open || !clip)
        return -1;
    if (!std::isfinite(volume))
        volume = 1.0f;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (clip->streamed())
        return playStream(clip, volume, plays);
    if (!clip->chunk())
        return -1;
    update();
    // Choosing the channel ourselves lets volume and pan be set before the first sample plays.
    const int channel = freeChannel();
    if (channel < 0) {
        m_log("AudioPlayer: all " + std::to_string(m_playing.size()) + " channels are busy; a sound was skipped");
        return -1;
    }
    if (!std::isfinite(pan))
        pan = 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * volume)));
    // Full gain on both sides also removes a pan left over from the channel's previous sound.
    Mix_SetPanning(channel, panGain(1.0f - pan), panGain(1.0f + pan));
    if (Mix_PlayChannel(channel, clip->chunk(), std::max(plays, 1) - 1) < 0) {
        m_log(std::string("AudioPlayer: could not play a sound: ") + Mix_GetError());
        return -1;
    }
    m_playing[static_cast<std::size_t>(channel)] = clip;
    return channel;
}

int AudioPlayer::playStream(const std::shared_ptr<SoundClip>& clip, float volume, int plays)
{
    Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * volume)));
    if (Mix_PlayMusic(clip->music(), std::max(plays, 1)) != 0) {
        m_log(std::string("AudioPlayer: could not play music: ") + Mix_GetError());
        m_stream.reset();
        return -1;
    }
    // Held after the start: the clip it replaces must not be freed while SDL_mixer still plays it.
    m_stream = clip;
    return MUSIC_CHANNEL;
}

void AudioPlayer::stop(int channel)
{
    if (m_open && channel == MUSIC_CHANNEL) {
        Mix_HaltMusic();
        m_stream.reset();
        return;
    }
    if (!m_open || channel < 0 || static_cast<std::size_t>(channel) >= m_playing.size())
        return;
    Mix_HaltChannel(channel);
    m_playing[static_cast<std::size_t>(channel)].reset();
}

void AudioPlayer::stopAll()
{
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    std::fill(m_playing.begin(), m_playing.end(), nullptr);
    m_stream.reset();
}

bool AudioPlayer::isPlaying(int channel) const
{
    if (m_open && channel == MUSIC_CHANNEL)
        return m_stream && Mix_PlayingMusic() != 0;
    if (!m_open || channel < 0 || static_cast<std::size_t>(channel) >= m_playing.size())
        return false;
    return m_playing[static_cast<std::size_t>(channel)] && Mix_Playing(channel) != 0;
}

void AudioPlayer::pauseAll()
{
    if (!m_open)
        return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioPlayer::resumeAll()
{
    if (!m_open)
        return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void AudioPlayer::update()
{
    if (!m_open)
        return;
    if (m_stream && Mix_PlayingMusic() == 0)
        m_stream.reset();
    if (!g_channelFinished.exchange(false, std::memory_order_acq_rel))
        return;
    for (std::size_t channel = 0; channel < m_playing.size(); ++channel)
        if (m_playing[channel] && Mix_Playing(static_cast<int>(channel)) == 0)
            m_playing[channel].reset();
}

} // namespace glimmet::engine
