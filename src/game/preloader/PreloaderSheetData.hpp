// The loading screen's art as plain data, written by the asset baker into the build folder.
#pragma once

#include <cstddef>

namespace glimmet::preloader_sheet {

struct Frame {
    const char* name;
    int x, y, width, height;
};
struct Font {
    int size, lineHeight;
};
struct Glyph {
    int size, code;
    int x, y, width, height;
    int xOffset, yOffset, advance;
};

// Pixels of the pictures per unit of the logos.
extern const int PIXELS_PER_UNIT;
extern const unsigned char PNG[];
extern const std::size_t PNG_SIZE;
extern const Frame FRAMES[];
extern const std::size_t FRAME_COUNT;
extern const Font FONTS[];
extern const std::size_t FONT_COUNT;
extern const Glyph GLYPHS[];
extern const std::size_t GLYPH_COUNT;

} // namespace glimmet::preloader_sheet
