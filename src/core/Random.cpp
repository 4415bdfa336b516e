// xoshiro256** generator, seeded through splitmix64.
#include "core/Random.hpp"

namespace glimmet::core {

namespace {

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

// splitmix64 spreads one seed over the whole state, so nearby seeds do not give similar runs
// and no seed leaves the state all zero (the one state xoshiro cannot leave).
std::uint64_t Random::splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::Random(std::uint64_t seedValue)
{
    seed(seedValue);
}

void Random::seed(std::uint64_t seedValue)
{
    for (auto& word : m_state)
        word = splitmix64(seedValue);
}

std::uint64_t Random::nextU64()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

double Random::next01()
{
    return static_cast<double>(nextU64() >> 11) * 0x1.0p-53;
}

int Random::nextInt(int n)
{
    if (n <= 0)
        return 0;
    const int value = static_cast<int>(static_cast<double>(n) * next01());
    // n * next01() can round up to n for very large n; keep the promise of 0 .. n - 1.
    return value < n ? value : n - 1;
}

} // namespace glimmet::core
