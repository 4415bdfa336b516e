// The "letters" library: tile faces of letters, digits and symbols, star ratings, icons and the
// multiplier, highlight and pointer frames, all white on transparent for the game to tint.
#pragma once

#include "AtlasPacker.hpp"
#include "BakeConfig.hpp"

#include <string>

namespace glimmet::bake {

inline constexpr int kLetterFrameSize = 110;

std::string letterFrameName(int number);

// Draws the frames onto the sheet.
bool addLetterFrames(const BakeConfig& config, AtlasPacker& sheet, std::string& error);

}  // namespace glimmet::bake
