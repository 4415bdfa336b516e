// Dichromat simulation in linear RGB, then CIELAB and CIEDE2000.
#include "core/ColourVision.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmet::core {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The matrices work on linear light; applied to gamma-encoded values they overstate the shift.
const Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row sums to 1 within rounding, as 0.367322 + 0.860646 - 0.227968 does, so greys stay grey.
const Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// Lets toLab() share labOf() with the simulated views.
const Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

constexpr size_t kTileColours = 5;

// Masks to the lowest 8 bits, so callers only shift: for 0x336699, rgb >> 8 leaves 0x66, which is
// 0.4 of full scale and about 0.133 in linear light.
double linear(uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The straight part near zero gives 16/116 at t = 0, which makes the lightness of black exactly 0.
double labCurve(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

Lab labOf(uint32_t rgb, const Matrix& vision) {
    const std::array<double, 3> source = {linear(rgb >> 16), linear(rgb >> 8), linear(rgb)};
    std::array<double, 3> seen{};
    for (size_t row = 0; row < 3; ++row) {
        double sum = 0;
        for (size_t column = 0; column < 3; ++column) sum += vision[row][column] * source[column];
        // Saturated colours can leave the range: pure green under kProtanopia gives 1.052583 in
        // the first row and -0.048116 in the third, clamped to 1 and 0.
        seen[row] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    // The divisors are the x and z that white gets from the rows above; the y row already sums to
    // 1. White thus has all three curves at 1, so l is 100 and a and b are about 0.
    const double fx = labCurve(x / 0.95047);
    const double fy = labCurve(y);
    const double fz = labCurve(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Hue angle in degrees, 0 to 360; a neutral colour has none and counts as 0.
double hueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

}  // namespace

Lab toLab(uint32_t rgb) { return labOf(rgb, kIdentity); }

const char* deficiencyName(Deficiency deficiency) {
    switch (deficiency) {
        case Deficiency::Protanopia: return "protanopia";
        case Deficiency::Deuteranopia: return "deuteranopia";
        case Deficiency::Tritanopia: return "tritanopia";
    }
    return "";
}

double relativeLuminance(uint32_t rgb) {
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

Lab seenAs(uint32_t rgb, Deficiency deficiency) {
    switch (deficiency) {
        case Deficiency::Protanopia: return labOf(rgb, kProtanopia);
        case Deficiency::Deuteranopia: return labOf(rgb, kDeuteranopia);
        case Deficiency::Tritanopia: return labOf(rgb, kTritanopia);
    }
    return toLab(rgb);
}

// Sharma, Wu and Dalal (2005), with their notes on the mean hue and the hue difference.
double ciede2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC = (c1 + c2) / 2.0;
    const double meanC7 = std::pow(meanC, 7);
    // Runs from 0.5 for greys down towards 0 for strong colours, so a is stretched most where
    // chroma is low. The constant term keeps the divisor above zero when both chromas are 0.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const double hp1 = hueAngle(first.b, a1);
    const double hp2 = hueAngle(second.b, a2);

    const double deltaL = second.l - first.l;
    const double deltaC = cp2 - cp1;
    double deltaH = 0;
    if (cp1 * cp2 != 0) {
        deltaH = hp2 - hp1;
        // Takes the shorter way round the circle: from hue 350 to hue 10 the difference is -340,
        // which becomes 20.
        if (deltaH > 180) deltaH -= 360;
        else if (deltaH < -180) deltaH += 360;
    }
    const double deltaBigH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(deltaH / 2.0));

    const double meanL = (first.l + second.l) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    // With a neutral colour in the pair its hue counts as 0, so the sum is already the other's hue
    // and must not be halved.
    double meanH = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        // Hues more than 180 apart are averaged across 0: 350 and 10 give (360 - 360) / 2 = 0, and
        // 340 and 10 give (350 + 360) / 2 = 355, not 175.
        if (std::abs(hp1 - hp2) <= 180) meanH /= 2.0;
        else meanH = hp1 + hp2 < 360 ? (meanH + 360) / 2.0 : (meanH - 360) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    // Peaks at 30 for a mean hue of 275 and falls to about 11 at 25 degrees to either side, so rt
    // matters mainly among blues.
    const double deltaTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
    const double lShift = std::pow(meanL - 50.0, 2);
    const double sl = 1.0 + 0.015 * lShift / std::sqrt(20.0 + lShift);
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2.0 * deltaTheta)) * rc;
    const double lightness = deltaL / sl;
    const double chroma = deltaC / sc;
    const double hue = deltaBigH / sh;
    // The last term can be negative, but rt stays within 2 * sin(60 degrees), about 1.73. As that
    // is below 2, the sum under the root cannot drop below zero other than by rounding.
    return std::sqrt(lightness * lightness + chroma * chroma + hue * hue + rt * chroma * hue);
}

TileDistance closestTileColours(const std::vector<uint32_t>& palette) {
    const size_t count = std::min(kTileColours, palette.size());
    // With fewer than two colours no pair is compared and this starting value is returned, its
    // indexes naming no real pair.
    TileDistance closest{INFINITY, Deficiency::Protanopia, 0, 0};
    for (Deficiency deficiency : kDeficiencies) {
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = i + 1; j < count; ++j) {
                const double distance = ciede2000(seenAs(palette[i], deficiency), seenAs(palette[j], deficiency));
                // Strictly less, so on a tie the earlier deficiency and pair stay.
                if (distance < closest.distance) closest = {distance, deficiency, i, j};
            }
        }
    }
    return closest;
}

}  // namespace glimmet::core
