// Seedable random source shared by the game and the tournament service, so a seed replays a game exactly.
#pragma once

#include <array>
#include <cstdint>

namespace glimmet::core {

// xoshiro256**: small, fast and of good quality; std::mt19937 would do, but its output for a seed
// is not fixed across standard libraries' distributions, while ours needs no distribution at all.
class Random {
public:
    explicit Random(std::uint64_t seedValue = 0x9E3779B97F4A7C15ull);

    void seed(std::uint64_t seedValue);
    std::uint64_t nextU64();
    // Uniform in [0, 1), with 53 bits of precision.
    double next01();
    // floor(n * next01()): uniform in 0 .. n - 1; 0 when n is not positive.
    int nextInt(int n);

    // One step of splitmix64 on a state: spreads a seed over many bits, for seeding.
    static std::uint64_t splitmix64(std::uint64_t& state);

private:
    std::array<std::uint64_t, 4> m_state {};
};

} // namespace glimmet::core
