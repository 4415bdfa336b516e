// The palette picture: readable colours, and bands the game reads back exactly.
#include "PaletteWriter.hpp"

#include "core/ColourVision.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace glimmet::bake;

namespace {

// How the game reads a band: top row, every 10 pixels, up to the first opaque white or the edge.
std::vector<uint32_t> readBand(const Image& image, int band) {
    std::vector<uint32_t> colours;
    const int y = band * kPaletteBandHeight;
    for (int x = 0; x < image.width(); x += kPaletteSwatchWidth) {
        const Rgba p = image.pixel(x, y);
        if (p == Rgba{255, 255, 255, 255}) break;
        colours.push_back((uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    }
    return colours;
}

}  // namespace

TEST(PaletteWriter, GamePalettesAreReadableAndDistinct) {
    const auto& palettes = gamePalettes();
    EXPECT_GE(palettes.size(), 10u);
    EXPECT_EQ(checkPalettes(palettes), "");
    std::set<std::vector<uint32_t>> seen;
    std::set<std::string> names;
    for (const Palette& palette : palettes) {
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
        EXPECT_EQ(readBand(image, static_cast<int>(band)), palettes[band].colours);
    }
}

TEST(PaletteWriter, CheckRefusesLightColoursAndWrongSizes) {
    EXPECT_NEAR(contrastWithWhite(0xFFFFFF), 1.0, 1e-9);
    EXPECT_NEAR(contrastWithWhite(0x000000), 21.0, 1e-9);
    const struct {
        const char* name;
        Palette palette;
        const char* reason;
    } cases[] = {
        {"too few", {"few", {0x123456, 0x234567, 0x345678, 0x456789}}, "5 to 7"},
        {"too many", {"many", std::vector<uint32_t>(8, 0x123456)}, "5 to 7"},
        {"yellow", {"pale", {0x123456, 0x234567, 0x345678, 0x456789, 0xFFCC00}}, "FFCC00"},
        {"white", {"blank", {0x123456, 0x234567, 0x345678, 0x456789, 0xFFFFFF}}, "too light"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(checkPalettes({c.palette}).find(c.reason), std::string::npos) << checkPalettes({c.palette});
    }
}

// Every tile colour stays apart from the others for normal vision; what is left of that under each
// dichromacy is recorded per palette, and the options mark those below the safe distance.
TEST(PaletteWriter, TileColoursStayApartAndTheirColourBlindDistanceIsKnown) {
    using namespace glimmet::core;
    for (const Palette& palette : gamePalettes()) {
        SCOPED_TRACE(palette.name);
        for (size_t i = 0; i < 5; ++i) {
            for (size_t j = i + 1; j < 5; ++j) {
                EXPECT_GE(ciede2000(toLab(palette.colours[i]), toLab(palette.colours[j])), kSafeTileDistance) << i << "-" << j;
            }
        }
        const double smallest = smallestTileDistance(palette.colours);
        EXPECT_GT(smallest, 0.0);
        ::testing::Test::RecordProperty(palette.name, std::to_string(smallest));
    }
}
