// Colour differences and dichromat simulation: published CIEDE2000 pairs, greys that stay grey,
// and the red-green pair that protanopes and deuteranopes cannot split.
#include "core/ColourVision.hpp"

#include <gtest/gtest.h>

using namespace glimmet::core;

// Checks the colour distance against reference values, then the simulated views of colour-blind
// players, which are compared with that same distance. The later tests therefore rely on ciede2000
// being right, so a failure here should be looked at first. The simulation is tested on greys, on
// a red and green pair, and through closestTileColours, which searches a whole set.
TEST(ColourVision, Ciede2000MatchesThePublishedPairs)
{
    // From Sharma, Wu and Dalal's test data: the hue wrap, a neutral side and near-black included.
    const struct {
        Lab first, second;
        double distance;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.distance);
        EXPECT_NEAR(ciede2000(pair.first, pair.second), pair.distance, 1e-4);
        // The distance must be symmetric, so each pair is also measured in reverse.
        EXPECT_NEAR(ciede2000(pair.second, pair.first), pair.distance, 1e-4);
    }
}

TEST(ColourVision, GreysLookTheSameToEveryone)
{
    for (std::uint32_t grey : {0x000000u, 0x808080u, 0xFFFFFFu})
        for (Deficiency deficiency : kDeficiencies) {
            SCOPED_TRACE(grey);
            EXPECT_LT(ciede2000(seenAs(grey, deficiency), toLab(grey)), 0.5);
        }
}

TEST(ColourVision, RedAndGreenRunTogetherOnlyForRedGreenBlindness)
{
    const std::uint32_t red = 0xC0392B;
    const std::uint32_t green = 0x5B8C2A;
    const double normal = ciede2000(toLab(red), toLab(green));
    EXPECT_GT(normal, 40);
    // The limits are fractions of the normal distance, so they follow the chosen red and green
    // rather than fixed figures.
    EXPECT_LT(ciede2000(seenAs(red, Deficiency::Deuteranopia), seenAs(green, Deficiency::Deuteranopia)), normal / 3);
    EXPECT_LT(ciede2000(seenAs(red, Deficiency::Protanopia), seenAs(green, Deficiency::Protanopia)), normal / 2);
    EXPECT_GT(ciede2000(seenAs(red, Deficiency::Tritanopia), seenAs(green, Deficiency::Tritanopia)), normal / 2);
    // The last red repeats the first. If it were counted, the closest pair would be 0 and 5 at
    // distance 0, instead of 0 and 1.
    const TileDistance closest = closestTileColours({red, green, 0x1F6F8B, 0x8E44AD, 0xD35400, red});
    EXPECT_LT(closest.distance, normal / 3);
    EXPECT_EQ(closest.deficiency, Deficiency::Deuteranopia);
    EXPECT_EQ(closest.first, 0u);
    EXPECT_EQ(closest.second, 1u) << "a sixth colour is not a tile colour";
}
