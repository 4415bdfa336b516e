// FreeType-backed glyph rendering for letters, icons and the bitmap fonts.
#include "GlyphRasteriser.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace glimmet::bake {

// Wraps one FreeType library and one face, and turns characters into coverage masks and
// whole-pixel metrics. An object comes only from open, which hands over handles that are fully set
// up; a pixel size must then be set before rendering, kerning or reading line metrics. Each render
// reuses the face's single glyph slot, so the pixels and metrics are copied out before returning.
// FreeType reports distances in 64ths of a pixel, which the methods convert.
struct GlyphRasteriser::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because closing the library also destroys its faces. The null checks
    // cover an open that stopped halfway.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Needs handles with an open face. A font may carry no family name, in which case m_family stays
// empty.
GlyphRasteriser::GlyphRasteriser(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {
    if (m_handles->face->family_name) m_family = m_handles->face->family_name;
}

// These are defaulted here because destroying the unique_ptr needs the complete Handles type. A
// moved-from object holds no handles and may only be assigned to or destroyed.
GlyphRasteriser::GlyphRasteriser(GlyphRasteriser&&) noexcept = default;
GlyphRasteriser& GlyphRasteriser::operator=(GlyphRasteriser&&) noexcept = default;
GlyphRasteriser::~GlyphRasteriser() = default;

std::optional<GlyphRasteriser> GlyphRasteriser::open(const std::filesystem::path& fontFile, const std::string& package,
                                                     std::string& error) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) {
        error = "FreeType could not start";
        return std::nullopt;
    }
    if (FT_New_Face(handles->library, fontFile.string().c_str(), 0, &handles->face) != 0) {
        error = "cannot open the font " + fontFile.string() + "; install it with: apt-get install " + package;
        return std::nullopt;
    }
    // Every lookup passes Unicode code points, so a face without such a map would find the wrong
    // glyphs or none.
    if (FT_Select_Charmap(handles->face, FT_ENCODING_UNICODE) != 0) {
        error = "the font " + fontFile.string() + " has no Unicode character map";
        return std::nullopt;
    }
    return GlyphRasteriser(std::move(handles));
}

bool GlyphRasteriser::setPixelSize(int pixels) {
    // The test for a positive size runs before the cast, which would turn a negative number into a
    // huge one. Width 0 tells FreeType to use the height for both.
    return pixels > 0 && FT_Set_Pixel_Sizes(m_handles->face, 0, static_cast<FT_UInt>(pixels)) == 0;
}

bool GlyphRasteriser::hasGlyph(char32_t code) const { return FT_Get_Char_Index(m_handles->face, code) != 0; }

std::optional<RenderedGlyph> GlyphRasteriser::render(char32_t code) const {
    FT_Face face = m_handles->face;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the font's placeholder for missing characters; stopping here keeps its box out of
    // the atlas.
    if (index == 0) return std::nullopt;
    // Light hinting keeps stems crisp vertically without distorting the designed shapes.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    RenderedGlyph glyph;
    glyph.bitmap = Mask(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows are pitch bytes apart, which can be more than the width.
        const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            glyph.bitmap.set(static_cast<int>(column), static_cast<int>(row), static_cast<float>(line[column]) / 255.0f);
        }
    }
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // An advance of 1000 is 15.625 pixels and becomes 16.
    glyph.advance = static_cast<int>(std::lround(static_cast<double>(face->glyph->advance.x) / 64.0));
    return glyph;
}

bool GlyphRasteriser::hasKerning() const { return FT_HAS_KERNING(m_handles->face); }

int GlyphRasteriser::kerning(char32_t left, char32_t right) const {
    if (!hasKerning()) return 0;
    FT_Face face = m_handles->face;
    FT_Vector delta{};
    // Unfitted kerning keeps the fraction, so rounding happens once below: -40 becomes -1 and -20
    // becomes 0.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNFITTED,
                       &delta) != 0) {
        return 0;
    }
    return static_cast<int>(std::lround(static_cast<double>(delta.x) / 64.0));
}

// The shift drops the fraction towards minus infinity, so a descender of -200 would give -4, not
// -3.
int GlyphRasteriser::ascender() const { return static_cast<int>(m_handles->face->size->metrics.ascender >> 6); }
int GlyphRasteriser::descender() const { return static_cast<int>(m_handles->face->size->metrics.descender >> 6); }
int GlyphRasteriser::lineHeight() const { return static_cast<int>(m_handles->face->size->metrics.height >> 6); }

}  // namespace glimmet::bake
