// A built-in 5x7 pixel font, for text that must show before any font asset is loaded.
#pragma once

#include <array>
#include <cstdint>

namespace glimmet::engine {

class PixelFont {
public:
    static constexpr int COLUMNS = 5;
    static constexpr int ROWS = 7;
    // Advance of one character in pixel cells, the gap included.
    static constexpr int ADVANCE = 6;

    // Rows top to bottom, bit 4 the leftmost cell; lower-case letters have their own shapes, so
    // that file names read as they are spelt. A character the font lacks draws as a small box so
    // that it is seen, not silently dropped.
    static std::array<std::uint8_t, ROWS> glyph(char c);
};

} // namespace glimmet::engine
