// The "letters" library: tile faces of letters, digits and symbols, star ratings, icons and the
// multiplier, highlight and pointer frames, all white on transparent for the game to tint.
#pragma once

#include "BakeConfig.hpp"

#include <filesystem>
#include <string>

namespace glimmet::bake {

inline constexpr int kLetterFrameSize = 110;

std::string letterFrameName(int number);

// Writes letters.png and letters.xml into the folder.
bool bakeLetterAtlas(const BakeConfig& config, const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
