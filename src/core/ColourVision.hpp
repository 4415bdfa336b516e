// How far apart a palette's tile colours stay for players with a colour vision deficiency.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glimmet::core {

struct Lab {
    double l, a, b;
};

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Deficiency, 3> kDeficiencies = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                            Deficiency::Tritanopia};

// The colour as a dichromat sees it (Machado, Oliveira and Fernandes 2009, full severity), in CIELAB (D65).
Lab seenAs(uint32_t rgb, Deficiency deficiency);

Lab toLab(uint32_t rgb);

// The CIEDE2000 colour difference.
double ciede2000(const Lab& first, const Lab& second);

// "protanopia", "deuteranopia", "tritanopia".
const char* deficiencyName(Deficiency deficiency);

// The WCAG relative luminance of a colour, 0 for black to 1 for white.
double relativeLuminance(uint32_t rgb);

struct TileDistance {
    double distance;  // infinite for fewer than two colours
    Deficiency deficiency;
    std::size_t first, second;  // colour indexes
};

// The two of the five colours that tiles use most that lie closest in CIEDE2000, under whichever of
// the three deficiencies brings them closest.
TileDistance closestTileColours(const std::vector<uint32_t>& palette);

// Below this, two tile colours are hard to tell apart at a glance.
inline constexpr double kSafeTileDistance = 10.0;

}  // namespace glimmet::core
