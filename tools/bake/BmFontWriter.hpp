// Bitmap fonts in the AngelCode BMFont text format, rendered from an outline font onto a shared sheet.
#pragma once

#include "AtlasPacker.hpp"

#include <optional>
#include <string>
#include <vector>

namespace glimmet::bake {

class GlyphRasteriser;

// One size of a face whose glyphs wait on a sheet for their places.
struct BmFontGlyphs {
    struct Char {
        char32_t code = 0;
        int xOffset = 0;
        int yOffset = 0;
        int advance = 0;
        std::optional<size_t> frame;  // on the sheet; none for blank characters such as the space
    };
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::vector<Char> chars;
    std::string kerning;  // the descriptor's kerning lines
    int kerningPairs = 0;
};

// The characters every font carries: ASCII, Latin-1 and the typographic punctuation French,
// German and Spanish texts use; characters the face lacks are left out.
std::vector<char32_t> bmFontCharacters();

// Renders the face at `size` pixels and adds its glyphs to `sheet`, unlisted. `face` is written
// as the descriptor's face: the sizes of one face share it, so that the game can find them all.
std::optional<BmFontGlyphs> addBmFont(GlyphRasteriser& font, const std::string& face, int size, AtlasPacker& sheet,
                                      std::string& error,
                                      const std::vector<char32_t>& characters = bmFontCharacters());

// The .fnt text once the sheet is packed; `pageFile` names the sheet's picture.
std::string bmFontDescriptor(const BmFontGlyphs& glyphs, const AtlasLayout& layout, const std::string& pageFile);

}  // namespace glimmet::bake
