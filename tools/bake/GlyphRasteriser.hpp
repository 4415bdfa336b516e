// Renders characters of one font file to anti-aliased coverage masks with FreeType.
#pragma once

#include "Mask.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace glimmet::bake {

struct RenderedGlyph {
    Mask bitmap;
    int left = 0;     // pen position to the bitmap's left edge, pixels
    int top = 0;      // baseline to the bitmap's top edge, pixels (up is positive)
    int advance = 0;  // pixels
};

class GlyphRasteriser {
public:
    // Opens the face; on failure returns nothing and says which file and which package to install.
    static std::optional<GlyphRasteriser> open(const std::filesystem::path& fontFile, const std::string& package,
                                               std::string& error);

    GlyphRasteriser(GlyphRasteriser&&) noexcept;
    GlyphRasteriser& operator=(GlyphRasteriser&&) noexcept;
    ~GlyphRasteriser();

    bool setPixelSize(int pixels);
    bool hasGlyph(char32_t code) const;
    // Nothing when the font lacks the character or FreeType cannot render it.
    std::optional<RenderedGlyph> render(char32_t code) const;

    // Kerning between two characters in whole pixels, from the font's kern table (0 without one).
    bool hasKerning() const;
    int kerning(char32_t left, char32_t right) const;

    // Line metrics at the current size, pixels.
    int ascender() const;
    int descender() const;  // negative below the baseline
    int lineHeight() const;

    const std::string& familyName() const { return m_family; }

private:
    struct Handles;
    explicit GlyphRasteriser(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> m_handles;
    std::string m_family;
};

}  // namespace glimmet::bake
