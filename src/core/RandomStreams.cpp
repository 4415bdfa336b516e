// Deriving the named streams of one seed.
#include "core/RandomStreams.hpp"

namespace glimmet::core {

namespace {

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

RandomStreams::RandomStreams(std::uint64_t seedValue)
{
    seed(seedValue);
}

void RandomStreams::seed(std::uint64_t seedValue)
{
    m_rules.seed(streamSeed(seedValue, "rules"));
    m_visuals.seed(streamSeed(seedValue, "visuals"));
    m_sound.seed(streamSeed(seedValue, "sound"));
    m_palettes.seed(streamSeed(seedValue, "palettes"));
}

std::uint64_t RandomStreams::streamSeed(std::uint64_t seedValue, std::string_view name)
{
    return mix(mix(seedValue) ^ fnv1a(name));
}

} // namespace glimmet::core
