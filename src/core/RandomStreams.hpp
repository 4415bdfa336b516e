// One seed, one random stream per concern: what the rules draw never depends on what the music,
// the palette or an animation drew before.
#pragma once

#include "core/Random.hpp"

#include <cstdint>
#include <string_view>

namespace glimmet::core {

class RandomStreams {
public:
    explicit RandomStreams(std::uint64_t seedValue = 0x9E3779B97F4A7C15ull);

    // Restarts every stream from its own seed derived from seedValue.
    void seed(std::uint64_t seedValue);

    // Letters, colours, multipliers and refills: each game session takes its own seed from here.
    Random& rules() { return m_rules; }
    // Fades, scramble order, the dummy letters of a hidden grid.
    Random& visuals() { return m_visuals; }
    // Music track picks.
    Random& sound() { return m_sound; }
    // Random palette colours.
    Random& palettes() { return m_palettes; }

    // The seed of the stream called name: the run's seed spread by splitmix64, mixed with the
    // name's FNV-1a hash, so streams of one seed and the same stream of nearby seeds are unrelated.
    static std::uint64_t streamSeed(std::uint64_t seedValue, std::string_view name);

private:
    Random m_rules;
    Random m_visuals;
    Random m_sound;
    Random m_palettes;
};

} // namespace glimmet::core
