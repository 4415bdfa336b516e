// Per-step times of a benchmark, taken with steady_clock and reported as p50, p99 and max: a mean
// hides the rare slow frame that a player sees.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace glimmet::bench {

class Samples {
public:
    using Clock = std::chrono::steady_clock;

    void add(Clock::duration elapsed) { m_micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count()); }
    bool empty() const { return m_micros.empty(); }

    // The nearest-rank percentile, in microseconds.
    double percentile(double p) const
    {
        if (m_micros.empty())
            return 0;
        std::vector<double> sorted = m_micros;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
        return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
    }

    // Counters "<prefix>p50_us", "<prefix>p99_us" and "<prefix>max_us".
    void report(benchmark::State& state, const std::string& prefix = "") const
    {
        state.counters[prefix + "p50_us"] = percentile(50);
        state.counters[prefix + "p99_us"] = percentile(99);
        state.counters[prefix + "max_us"] = percentile(100);
    }

private:
    std::vector<double> m_micros;
};

// Times one call into the samples.
template <typename Fn>
void timed(Samples& samples, Fn&& fn)
{
    const auto start = Samples::Clock::now();
    fn();
    samples.add(Samples::Clock::now() - start);
}

} // namespace glimmet::bench
