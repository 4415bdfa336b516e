// The palette picture the game reads before anything else: one 20-pixel band per palette.
#pragma once

#include "Image.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

struct Palette {
    std::string name;
    std::vector<uint32_t> colours;  // 0xRRGGBB, index 0 first
};

inline constexpr int kPaletteBandHeight = 20;
inline constexpr int kPaletteSwatchWidth = 10;

const std::vector<Palette>& gamePalettes();

// WCAG contrast ratio of two colours, 1 to 21.
double contrastRatio(uint32_t first, uint32_t second);

// Empty when every palette has 5 to 7 colours that keep labels in them and on them readable;
// else what is wrong.
std::string checkPalettes(const std::vector<Palette>& palettes);

Image paletteImage(const std::vector<Palette>& palettes);

// Writes <folder>/Palettes.png.
bool writePalettes(const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
