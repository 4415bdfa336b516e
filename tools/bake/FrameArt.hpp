// Placing rendered glyphs and icons inside fixed-size frames, shared by the atlases.
#pragma once

#include "GlyphRasteriser.hpp"
#include "Mask.hpp"

#include <optional>
#include <string>

namespace glimmet::bake {

// Pixel size at which the font's capital H is the given number of pixels high.
int pixelSizeForCapHeight(GlyphRasteriser& font, int capHeight);

// Centres the glyph's ink horizontally and puts its baseline at baselineY.
void placeOnBaseline(Mask& frame, const RenderedGlyph& glyph, int baselineY, float centreX);
// Centres the glyph's ink both ways around (centreX, centreY).
void placeCentred(Mask& frame, const RenderedGlyph& glyph, float centreX, float centreY);

// Sets a word with the font's kerning at its current size, cropped to its ink sideways (with a
// pixel to spare) and `height` high with the baseline at `baseline`; false, with the reason, when
// the font lacks a letter.
bool setWord(GlyphRasteriser& font, const std::u32string& word, int height, int baseline, Mask& result,
             std::string& error);

// Renders an icon at the shared icon size, or smaller when its wider side would pass maxExtent,
// so that all icons keep one line weight and only unusually wide ones shrink.
std::optional<RenderedGlyph> renderIcon(GlyphRasteriser& icons, char32_t code, int pixelSize, int maxExtent);

}  // namespace glimmet::bake
