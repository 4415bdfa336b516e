// Bitmap fonts in the AngelCode BMFont text format, one page, rendered from an outline font.
#pragma once

#include "Image.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::bake {

class GlyphRasteriser;

struct BmFont {
    std::string descriptor;  // the .fnt text
    Image page;
};

// The characters every font carries: ASCII, Latin-1 and the typographic punctuation French,
// German and Spanish texts use; characters the face lacks are left out.
std::vector<char32_t> bmFontCharacters();

// faceName is written as the face and names the page "<faceName>.png".
std::optional<BmFont> buildBmFont(GlyphRasteriser& font, const std::string& faceName, int size, std::string& error);

// Writes <folder>/<faceName>.fnt and its page.
bool writeBmFont(const std::filesystem::path& fontFile, const std::string& package, const std::string& faceName,
                 int size, const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
