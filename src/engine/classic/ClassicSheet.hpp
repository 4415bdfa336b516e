// A picture of white art with named frames and fonts, for the CPU display list: the loading
// screen's art, embedded in the application because it shows before any asset is loaded.
#pragma once

#include "engine/render/Renderer.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace glimmet::engine {

struct ClassicRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ClassicGlyph {
    ClassicRect rect; // empty for blank characters such as the space
    int xOffset = 0;  // pen to the picture's left edge
    int yOffset = 0;  // line top to the picture's top edge
    int advance = 0;
};

// One size of a font: glyphs by character.
struct ClassicFont {
    int size = 0;
    int lineHeight = 0;
    std::map<char, ClassicGlyph> glyphs;
};

class ClassicSheet {
public:
    // Decodes the PNG once; one that cannot be decoded gives a sheet that draws nothing (its
    // frames still measure), and a logged error.
    ClassicSheet(const unsigned char* png, std::size_t size, std::map<std::string, ClassicRect> frames,
                 std::vector<ClassicFont> fonts);

    // Null for a name the sheet lacks.
    const ClassicRect* frame(const std::string& name) const;
    // The smallest size at or above `pixels` (the largest when none is), so text is drawn from
    // glyphs scaled down a little rather than up; null for a sheet without fonts.
    const ClassicFont* font(float pixels) const;

    // Null when the picture could not be decoded.
    SDL_Surface* surface() const { return m_surface.get(); }
    int width() const { return m_surface ? m_surface->w : 0; }
    int height() const { return m_surface ? m_surface->h : 0; }
    // Never reused by another sheet, so that an uploaded texture is never taken for another's.
    std::uint64_t id() const { return m_id; }

private:
    SurfacePtr m_surface;
    std::map<std::string, ClassicRect> m_frames;
    std::vector<ClassicFont> m_fonts; // smallest first
    std::uint64_t m_id;
};

} // namespace glimmet::engine
