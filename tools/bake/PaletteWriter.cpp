// The game's palettes and the band picture that carries them.
#include "PaletteWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glimmet::bake {

namespace {

// The interface uses colours 0-4 everywhere and the logo 0 and 3, so those five carry each
// palette's character; the extra colours only widen the tile mix.
const std::vector<Palette> kPalettes = {
    {"harbour", {0x1F6F8B, 0xD9534F, 0x2E8B57, 0x8E5BA8, 0xD0701E, 0x34495E}},
    {"orchard", {0xC0392B, 0xD35400, 0x5B8C2A, 0x8E44AD, 0x2C7FB8, 0xB0306A}},
    {"meadow", {0x3D8B37, 0x2A7F9E, 0xC2571A, 0x7A5195, 0xB8860B, 0xCF3E58}},
    {"dusk", {0x6C4F9E, 0xC2477E, 0x2D6A9F, 0xD1603D, 0x3F7F6B, 0x8A5A44}},
    {"ember", {0xB7410E, 0xA63446, 0x7D5BA6, 0x1D7874, 0xC06C00, 0x4F5D75}},
    {"lagoon", {0x0E7C86, 0x2C5EA8, 0xD6456B, 0x6A8D2F, 0x9B59B6}},
    {"berry", {0xA4245F, 0x5E3C99, 0xD0483A, 0x2F8F83, 0x3E64AD, 0xC46A00}},
    {"slate", {0x455A64, 0xC1440E, 0x1E88A8, 0x6D8B3A, 0x8E3B8E, 0xB23A48}},
    {"sunset", {0xD64933, 0xC2185B, 0x7B1FA2, 0xE07000, 0x1565C0, 0x2E7D32, 0xAD1457}},
    {"forest", {0x2E6B3F, 0x7F5A2C, 0x3B6E8F, 0xA63D40, 0x6B4E9B}},
    {"candy", {0xE0457B, 0x9C4DCC, 0x1E88E5, 0x00897B, 0xE65100, 0xC0287A}},
    {"midnight", {0x283593, 0x6A1B9A, 0x00695C, 0xAD1457, 0x37474F, 0xBF360C}},
};

constexpr size_t kFewestColours = 5;
constexpr size_t kMostColours = 7;
constexpr double kLeastContrast = 3.0;

double linear(uint32_t channel) {
    const double c = static_cast<double>(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

const std::vector<Palette>& gamePalettes() { return kPalettes; }

double contrastWithWhite(uint32_t rgb) {
    const double luminance = 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) +
                             0.0722 * linear(rgb & 0xFF);
    return 1.05 / (luminance + 0.05);
}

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
