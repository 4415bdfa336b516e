// The palette picture: readable colours, and bands the game reads back exactly.
#include "PaletteWriter.hpp"

#include "core/ColourVision.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

using namespace glimmet::bake;

namespace {

// How the game reads a band: top row, every 10 pixels, up to the first opaque white or the edge.
std::vector<uint32_t> readBand(const Image& image, int band) {
    std::vector<uint32_t> colours;
    // The first row of the band is enough, because the bands are stacked from the top: band 2
    // starts at twice the band height.
    const int y = band * kPaletteBandHeight;
    for (int x = 0; x < image.width(); x += kPaletteSwatchWidth) {
        const Rgba p = image.pixel(x, y);
        // White ends the band, so a palette that held opaque white would read back cut short at
        // that swatch.
        if (p == Rgba{255, 255, 255, 255}) break;
        // Packs the channels as 0xRRGGBB and drops alpha, the form Palette::colours uses: 0x12,
        // 0x34, 0x56 becomes 0x123456.
        colours.push_back((uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    }
    return colours;
}

}  // namespace

TEST(PaletteWriter, GamePalettesAreReadableAndDistinct) {
    const auto& palettes = gamePalettes();
    EXPECT_GE(palettes.size(), 10u);
    // An empty string means no complaint; otherwise checkPalettes returns the reason as text.
    EXPECT_EQ(checkPalettes(palettes), "");
    std::set<std::vector<uint32_t>> seen;
    std::set<std::string> names;
    for (const Palette& palette : palettes) {
        // insert reports false in second when the value is already there. Whole vectors are
        // compared, so the same colours in another order would still count as a different palette.
        EXPECT_TRUE(seen.insert(palette.colours).second) << palette.name << " repeats another palette";
        EXPECT_TRUE(names.insert(palette.name).second) << palette.name;
        EXPECT_EQ(std::set<uint32_t>(palette.colours.begin(), palette.colours.end()).size(), palette.colours.size())
            << palette.name << " repeats a colour";
    }
}

TEST(PaletteWriter, BandsReadBackAsTheirPalettes) {
    const auto& palettes = gamePalettes();
    const Image image = paletteImage(palettes);
    EXPECT_EQ(image.height(), static_cast<int>(palettes.size()) * kPaletteBandHeight);
    for (size_t band = 0; band < palettes.size(); ++band) {
        SCOPED_TRACE(palettes[band].name);
        // Vector equality compares lengths too, so a missing swatch or an extra one after the last
        // colour fails just as a wrong colour does.
        EXPECT_EQ(readBand(image, static_cast<int>(band)), palettes[band].colours);
    }
}

TEST(PaletteWriter, CheckRefusesLightColoursAndWrongSizes) {
    EXPECT_NEAR(contrastRatio(0xFFFFFF, 0xFFFFFF), 1.0, 1e-9);
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21. The swapped pair below shows that argument order doesn't matter.
    EXPECT_NEAR(contrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    const struct {
        const char* name;
        Palette palette;
        const char* reason;
    } cases[] = {
        {"too few", {"few", {0x123456, 0x234567, 0x345678, 0x456789}}, "5 to 7"},
        {"too many", {"many", std::vector<uint32_t>(8, 0x123456)}, "5 to 7"},
        {"yellow", {"pale", {0x123456, 0x234567, 0x345678, 0x456789, 0xFFCC00}}, "FFCC00"},
        // 3.9:1 with white letters on it, but 3.6:1 as a label on the panels' grey.
        {"coral", {"coral", {0x123456, 0x234567, 0x345678, 0x456789, 0xD9534F}}, "D9534F"},
        {"white", {"blank", {0x123456, 0x234567, 0x345678, 0x456789, 0xFFFFFF}}, "too light"},
        {"violet and blue alike without green cones", {"dim", {0x6C4F9E, 0xBA4479, 0x2D6A9F, 0xB35234, 0x3C7A67}},
         "colours 0 and 2 are 1.5 apart (CIEDE2000), under 10, for deuteranopia"},
    };
    // Each palette is checked alone and the reason is matched as a substring, so the wording
    // around it may change but the quoted part may not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(checkPalettes({c.palette}).find(c.reason), std::string::npos) << checkPalettes({c.palette});
    }
}

// Every palette's five tile colours stay apart for normal vision and as each dichromat sees them;
// the smallest distances are kept as the test's properties.
TEST(PaletteWriter, TileColoursStayApartForNormalAndColourBlindVision) {
    using namespace glimmet::core;
    for (const Palette& palette : gamePalettes()) {
        SCOPED_TRACE(palette.name);
        std::string figures;
        // Only the first five colours are compared, since a palette may hold up to seven but only
        // five are tile colours. Starting j at i + 1 visits each of the ten pairs once.
        for (size_t i = 0; i < 5; ++i) {
            for (size_t j = i + 1; j < 5; ++j) {
                EXPECT_GE(ciede2000(toLab(palette.colours[i]), toLab(palette.colours[j])), kSafeTileDistance) << i << "-" << j;
            }
        }
        for (Deficiency deficiency : kDeficiencies) {
            // Starts at infinity so that the first pair always replaces it.
            double smallest = INFINITY;
            for (size_t i = 0; i < 5; ++i) {
                for (size_t j = i + 1; j < 5; ++j) {
                    smallest = std::min(smallest, ciede2000(seenAs(palette.colours[i], deficiency), seenAs(palette.colours[j], deficiency)));
                }
            }
            EXPECT_GE(smallest, kSafeTileDistance) << deficiencyName(deficiency);
            char figure[48];
            // snprintf cuts the text at the buffer's size instead of writing past it. The
            // separator is left out for the first entry, so the figures join as one
            // comma-separated line per palette.
            std::snprintf(figure, sizeof figure, "%s%s %.2f", figures.empty() ? "" : ", ", deficiencyName(deficiency), smallest);
            figures += figure;
        }
        ::testing::Test::RecordProperty(palette.name, figures);
    }
}
