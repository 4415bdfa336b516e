// Tests of the named streams of one seed: each replays by itself, whatever the others draw.
#include "core/RandomStreams.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using glimmet::core::Random;
using glimmet::core::RandomStreams;

namespace {

// Checks that the streams drawn from one seed do not disturb or copy each other. Drawing moves a
// stream on, so runs are compared only from a fresh or newly seeded start. One set of streams
// stays quiet while the other is used heavily before the stream under test is read.
std::vector<std::uint64_t> draws(Random& random, int count)
{
    std::vector<std::uint64_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(random.nextU64());
    return values;
}

} // namespace

TEST(RandomStreamsTest, AStreamReplaysItsSeedWhateverTheOtherStreamsDrew)
{
    const std::vector<std::function<Random&(RandomStreams&)>> streams = {
        [](RandomStreams& s) -> Random& { return s.rules(); },
        [](RandomStreams& s) -> Random& { return s.visuals(); },
        [](RandomStreams& s) -> Random& { return s.sound(); },
        [](RandomStreams& s) -> Random& { return s.palettes(); },
    };
    std::set<std::uint64_t> firstDraws;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(i);
        RandomStreams quiet(2024);
        RandomStreams busy(2024);
        // The other streams draw 3, 10, 17 or 24 values by their index, so a state shared between
        // streams would shift the run compared below.
        for (std::size_t other = 0; other < streams.size(); ++other)
            if (other != i)
                draws(streams[other](busy), static_cast<int>(other) * 7 + 3);
        const auto expected = draws(streams[i](quiet), 16);
        EXPECT_EQ(draws(streams[i](busy), 16), expected);
        // The set drops duplicates, so two streams that start alike would leave it smaller than
        // the number of streams.
        firstDraws.insert(expected.front());
        busy.seed(2024);
        EXPECT_EQ(draws(streams[i](busy), 16), expected) << "reseeding restarts every stream";
    }
    EXPECT_EQ(firstDraws.size(), streams.size()) << "the streams of one seed are not copies of each other";
}

TEST(RandomStreamsTest, NearbySeedsGiveUnrelatedStreams)
{
    // All 64 x 4 = 256 pairs of seed and name must give different stream seeds, or the set comes
    // out smaller.
    std::set<std::uint64_t> seeds;
    for (std::uint64_t seed = 0; seed < 64; ++seed)
        for (const char* name : {"rules", "visuals", "sound", "palettes"})
            seeds.insert(RandomStreams::streamSeed(seed, name));
    EXPECT_EQ(seeds.size(), 64u * 4u);
}
