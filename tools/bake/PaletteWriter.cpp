// The game's palettes and the band picture that carries them.
#include "PaletteWriter.hpp"

#include "core/ColourVision.hpp"

#include <algorithm>
#include <cstdio>

namespace glimmet::bake {

namespace {

// The interface uses colours 0-4 everywhere and the logo 0 and 3, so those five carry each
// palette's character; the extra colours only widen the tile mix. Flushes score a bonus, so the
// five tile colours stay apart for players with any of the three dichromacies too.
const std::vector<Palette> kPalettes = {
    {"harbour", {0x23687F, 0xD24544, 0x2D8C5C, 0x945DB1, 0xDB7927, 0x34495E}},
    {"orchard", {0xB82A28, 0xD75C01, 0x68924D, 0x853CA5, 0x3F86BB, 0xB0306A}},
    {"meadow", {0x4E8446, 0x108DB4, 0xBD500D, 0x774F92, 0xBE8B02, 0xCF3E58}},
    {"dusk", {0x644990, 0xB55385, 0x0073D5, 0xDD5E39, 0x3C7961, 0x8A5A44}},
    {"ember", {0xC12F00, 0x9A3748, 0x7E5CA7, 0x1E7874, 0xC87106, 0x4F5D75}},
    {"lagoon", {0x007E8B, 0x2E5990, 0xD34768, 0x688D27, 0xA15DC4}},
    {"berry", {0xA4245F, 0x583590, 0xD0483A, 0x2F8F83, 0x456AB2, 0xC46A00}},
    {"slate", {0x3F5661, 0xBB420C, 0x268EAE, 0x75914D, 0x933890, 0xB23A48}},
    {"sunset", {0xDA3026, 0xB9295D, 0x731A97, 0xE87300, 0x0369D7, 0x2E7D32, 0xAD1457}},
    {"forest", {0x236641, 0x835710, 0x4B7896, 0xB93C54, 0x67489B}},
    {"candy", {0xD15784, 0x944AC2, 0x0991FF, 0x00897B, 0xEB4100, 0xC0287A}},
    {"midnight", {0x14307B, 0x7F0AC2, 0x056C61, 0xB50A5F, 0x373E3F, 0xBF360C}},
};

constexpr size_t kFewestColours = 5;
constexpr size_t kMostColours = 7;
constexpr double kLeastContrast = 3.0;

}  // namespace

const std::vector<Palette>& gamePalettes() { return kPalettes; }

double contrastWithWhite(uint32_t rgb) { return 1.05 / (core::relativeLuminance(rgb) + 0.05); }

std::string checkPalettes(const std::vector<Palette>& palettes) {
    for (const Palette& palette : palettes) {
        if (palette.colours.size() < kFewestColours || palette.colours.size() > kMostColours) {
            return "palette \"" + palette.name + "\" has " + std::to_string(palette.colours.size()) +
                   " colours; the game needs 5 to 7";
        }
        for (uint32_t colour : palette.colours) {
            if (contrastWithWhite(colour) < kLeastContrast) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(colour & 0xFFFFFF));
                return "palette \"" + palette.name + "\" colour " + hex +
                       " is too light for white letters (contrast below 3:1); darken it";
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
