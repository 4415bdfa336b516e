// A sound to play: an effect decoded whole into memory, or music streamed from its file as it plays.
#pragma once

#include <SDL_mixer.h>
#include <memory>

namespace glimmet::engine {

// Music is minutes long: decoded whole and converted to the device's format it would take tens of
// megabytes, so it stays in its file and SDL_mixer decodes it as it plays, on its one music channel.
class SoundClip {
public:
    // Plays nothing; stands for a sound where none needs to be heard (tests, fakes).
    SoundClip() = default;
    // Takes ownership of what it is given; null gives a clip that plays nothing.
    explicit SoundClip(Mix_Chunk* chunk) : m_chunk(chunk) {}
    explicit SoundClip(Mix_Music* music) : m_music(music) {}

    Mix_Chunk* chunk() const { return m_chunk.get(); }
    Mix_Music* music() const { return m_music.get(); }
    bool streamed() const { return m_music != nullptr; }

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct FreeMusic {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    std::unique_ptr<Mix_Chunk, FreeChunk> m_chunk;
    std::unique_ptr<Mix_Music, FreeMusic> m_music;
};

} // namespace glimmet::engine
