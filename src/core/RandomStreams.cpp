// Deriving the named streams of one seed.
#include "core/RandomStreams.hpp"

namespace glimmet::core {

namespace {

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
        // The unsigned cast stops a negative char from being sign-extended, which would flip the
        // upper hash bits where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::uint64_t mix(std::uint64_t x)
{
    // splitmix64 advances the state it is given; x is a copy, so the caller's seed stays
    // unchanged.
    return Random::splitmix64(x);
}

} // namespace

RandomStreams::RandomStreams(std::uint64_t seedValue)
{
    seed(seedValue);
}

void RandomStreams::seed(std::uint64_t seedValue)
{
    // The name is part of the derivation: renaming a stream changes its draws for the same seed.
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
