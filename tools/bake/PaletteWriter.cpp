// The game's palettes and the band picture that carries them.
#include "PaletteWriter.hpp"

#include "core/ColourVision.hpp"

#include <algorithm>
#include <cstdio>

namespace glimmet::bake {

namespace {

// The interface uses colours 0-4 everywhere and the logo 0 and 3, so those five carry each
// palette's character; the extra colours only widen the tile mix. Every colour is dark enough for
// white letters on it and to be read itself on the panels' grey. Flushes score a bonus, so the
// five tile colours stay apart for players with any of the three dichromacies too.
const std::vector<Palette> kPalettes = {
    {"harbour", {0x1E5472, 0xCE2E45, 0x277C51, 0x8A4CB6, 0x8D4103, 0x34495E}},
    {"orchard", {0x9F0021, 0xB55004, 0x466043, 0x711AA6, 0x3D7399, 0xB0306A}},
    {"meadow", {0x285D4C, 0x1F6EB5, 0xB14E19, 0x6C2C79, 0x753813, 0xC43B53}},
    {"dusk", {0x5E3E8A, 0xA15383, 0x016DD1, 0xB93533, 0x3E7160, 0x8A5A44}},
    {"ember", {0x9B0D0E, 0x862E41, 0x7E5CA7, 0x1E7874, 0xA45C01, 0x4F5D75}},
    {"lagoon", {0x007986, 0x3A4984, 0xBF405E, 0x4D6F19, 0x924DC1}},
    {"berry", {0x981D55, 0x583590, 0xC14235, 0x2C6267, 0x336CC3, 0xA75A00}},
    {"slate", {0x45595D, 0xCB2602, 0x1E7792, 0x637440, 0x751F7B, 0xB23A48}},
    {"sunset", {0xCB193B, 0xAE2968, 0x6A1699, 0x8B2000, 0x0369D7, 0x2E7D32, 0xAD1457}},
    {"forest", {0x245C38, 0x875D11, 0x47728F, 0xB93C54, 0x6045A3}},
    {"candy", {0xB04769, 0x905195, 0x0669DE, 0x02796C, 0xCC3200, 0xC0287A}},
    {"midnight", {0x152F78, 0x7F0AC2, 0x046C62, 0xB50A5F, 0x373E3F, 0xBF360C}},
};

constexpr size_t kFewestColours = 5;
constexpr size_t kMostColours = 7;
// Labels in palette colours are read on white and on the panels' grey, the darker of the two
// grounds; white labels on palette colours then reach more than 4.5:1 as well.
constexpr uint32_t kPanelGrey = 0xF3F3F3;
constexpr double kLeastContrast = 4.5;

}  // namespace

const std::vector<Palette>& gamePalettes() { return kPalettes; }

double contrastRatio(uint32_t first, uint32_t second) {
    const double a = core::relativeLuminance(first);
    const double b = core::relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::string checkPalettes(const std::vector<Palette>& palettes) {
    for (const Palette& palette : palettes) {
        if (palette.colours.size() < kFewestColours || palette.colours.size() > kMostColours) {
            return "palette \"" + palette.name + "\" has " + std::to_string(palette.colours.size()) +
                   " colours; the game needs 5 to 7";
        }
        for (uint32_t colour : palette.colours) {
            if (contrastRatio(colour, kPanelGrey) < kLeastContrast) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(colour & 0xFFFFFF));
                return "palette \"" + palette.name + "\" colour " + hex +
                       " is too light for labels in it or on it (below 4.5:1 against the panels' grey F3F3F3); darken it";
            }
        }
        const core::TileDistance closest = core::closestTileColours(palette.colours);
        if (closest.distance < core::kSafeTileDistance) {
            char distances[48];
            std::snprintf(distances, sizeof distances, "%.1f apart (CIEDE2000), under %.0f,", closest.distance,
                          core::kSafeTileDistance);
            return "palette \"" + palette.name + "\" colours " + std::to_string(closest.first) + " and " +
                   std::to_string(closest.second) + " are " + distances + " for " +
                   core::deficiencyName(closest.deficiency) + "; move them apart in lightness or hue";
        }
    }
    return {};
}

Image paletteImage(const std::vector<Palette>& palettes) {
    size_t widest = 0;
    for (const Palette& palette : palettes) widest = std::max(widest, palette.colours.size());
    // One white swatch more than the longest palette, so that every band ends on white.
    const int width = static_cast<int>(widest + 1) * kPaletteSwatchWidth;
    Image image(width, static_cast<int>(palettes.size()) * kPaletteBandHeight);
    image.fillRect(0, 0, image.width(), image.height(), Rgba{255, 255, 255, 255});
    for (size_t band = 0; band < palettes.size(); ++band) {
        const auto& colours = palettes[band].colours;
        for (size_t i = 0; i < colours.size(); ++i) {
            const Rgba swatch{static_cast<uint8_t>(colours[i] >> 16), static_cast<uint8_t>(colours[i] >> 8),
                              static_cast<uint8_t>(colours[i]), 255};
            image.fillRect(static_cast<int>(i) * kPaletteSwatchWidth, static_cast<int>(band) * kPaletteBandHeight,
                           kPaletteSwatchWidth, kPaletteBandHeight, swatch);
        }
    }
    return image;
}

bool writePalettes(const std::filesystem::path& folder, std::string& error) {
    error = checkPalettes(kPalettes);
    if (!error.empty()) return false;
    return savePng(paletteImage(kPalettes), folder / "Palettes.png", error);
}

}  // namespace glimmet::bake
