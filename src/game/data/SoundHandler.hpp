// Background music by genre and short effects by id, honouring the profile's sound settings.
#pragma once

#include "engine/audio/SoundClip.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmet::engine {
class AudioPlayer;
}

namespace glimmet {

class SoundHandler {
public:
    using ClipSource = std::function<std::shared_ptr<engine::SoundClip>(const std::string& name)>;

    // Where sounds go: the engine's player in the game, a recorder in tests.
    class Output {
    public:
        virtual ~Output() = default;
        // Returns the channel, or -1 when nothing plays.
        virtual int play(const std::shared_ptr<engine::SoundClip>& clip, float volume, float pan, int plays) = 0;
        virtual void stop(int channel) = 0;
    };
    static std::shared_ptr<Output> playerOutput(std::shared_ptr<engine::AudioPlayer> player);

    static constexpr int MUSIC_PLAYS = 1000;

    // names: every loaded sound, in the asset store's order; "music-<genre>-..." are music tracks,
    // "SFX-<id>..." effects.
    SoundHandler(const std::vector<std::string>& names, ClipSource source, std::shared_ptr<Output> output);
    // No sounds and no device: what plays before the sounds load and after they are let go.
    static std::shared_ptr<SoundHandler> silent();

    // track -1 picks one of the genre's tracks at random.
    void playMusic(const std::string& genre, int track = -1, float volume = 1.0f, float pan = 0.0f);
    void stopMusic();
    void playSound(const std::string& id, float volume = 1.0f, float pan = 0.0f, int plays = 1);

    // The name of the track playing, "" when none.
    const std::string& musicPlaying() const { return m_musicName; }
    const std::vector<std::string>& tracks(const std::string& genre) const;

private:
    static void tell(const std::string& method, const std::string& name);

    ClipSource m_source;
    std::shared_ptr<Output> m_output;
    std::map<std::string, std::vector<std::string>> m_music;
    std::map<std::string, std::string> m_effects;
    std::string m_musicName;
    int m_musicChannel = -1;
};

} // namespace glimmet
