// The game's one texture: the letters, interface and links libraries and every size of its fonts.
#pragma once

#include "BakeConfig.hpp"

#include <array>
#include <filesystem>
#include <string>

namespace glimmet::bake {

// Sizes each font is baked at, largest first. The game draws a text from the smallest size at or
// above its size on the screen, so neighbours stay close enough that no stroke is lost.
inline constexpr std::array<int, 10> kFontSizes = {46, 38, 32, 27, 23, 20, 17, 15, 13, 11};

// Writes textures/letters.png with letters.xml, and fonts/<face>-<size>.fnt for every size, whose
// glyphs lie on the same picture.
bool bakeGameAtlas(const BakeConfig& config, const std::filesystem::path& textures, const std::filesystem::path& fonts,
                   std::string& error);

}  // namespace glimmet::bake
