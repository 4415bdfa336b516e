// Renders a face onto a sheet and writes its BMFont character and kerning tables.
#include "BmFontWriter.hpp"

#include "GlyphRasteriser.hpp"

#include <algorithm>
#include <sstream>

namespace glimmet::bake {

namespace {

// Kept transparent inside every character's rectangle so scaled text never bleeds.
constexpr int kPadding = 2;

}  // namespace

std::vector<char32_t> bmFontCharacters() {
    std::vector<char32_t> codes;
    for (char32_t c = 32; c <= 126; ++c) codes.push_back(c);
    for (char32_t c = 160; c <= 255; ++c) codes.push_back(c);
    // Œ œ Ÿ, dashes, single and double quotes (low ones for German), guillemets, ellipsis, euro.
    for (char32_t c : {U'\u0152', U'\u0153', U'\u0178', U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201A', U'\u201C',
                       U'\u201D', U'\u201E', U'\u2039', U'\u203A', U'\u2026', U'\u20AC'}) {
        codes.push_back(c);
    }
    return codes;
}

std::optional<BmFontGlyphs> addBmFont(GlyphRasteriser& font, const std::string& face, int size, AtlasPacker& sheet,
                                      std::string& error, const std::vector<char32_t>& characters) {
    if (!font.setPixelSize(size)) {
        error = "the font " + font.familyName() + " cannot be set to " + std::to_string(size) + " pixels";
        return std::nullopt;
    }
    BmFontGlyphs result;
    result.face = face;
    result.size = size;
    result.lineHeight = font.lineHeight();
    result.base = font.ascender();
    const std::string prefix = "font " + face + "-" + std::to_string(size) + "/";
    for (char32_t code : characters) {
        if (!font.hasGlyph(code)) continue;
        auto glyph = font.render(code);
        if (!glyph) continue;
        BmFontGlyphs::Char entry{code, 0, 0, glyph->advance, std::nullopt};
        // League Spartan's word space is a quarter of an em, which rounds down to 3 pixels at the
        // small sizes and then reads as no gap between words on a small phone; three tenths keep it.
        if (code == U' ' || code == U'\u00A0') entry.advance = std::max(entry.advance, (3 * size + 9) / 10);
        if (glyph->bitmap.width() > 0 && glyph->bitmap.height() > 0) {
            Mask padded(glyph->bitmap.width() + 2 * kPadding, glyph->bitmap.height() + 2 * kPadding);
            padded.stamp(glyph->bitmap, kPadding, kPadding);
            entry.xOffset = glyph->left - kPadding;
            entry.yOffset = result.base - glyph->top - kPadding;
            // The padding is inside the rectangle, so the sheet needs none of its own around it.
            entry.frame = sheet.add(prefix + std::to_string(static_cast<unsigned>(code)), padded.toWhiteImage(), false);
        }
        result.chars.push_back(entry);
    }
    if (result.chars.empty()) {
        error = "the font " + font.familyName() + " has none of the characters a text font needs";
        return std::nullopt;
    }
    if (font.hasKerning()) {
        std::ostringstream kerning;
        for (const auto& first : result.chars) {
            for (const auto& second : result.chars) {
                const int amount = font.kerning(first.code, second.code);
                if (amount == 0) continue;
                kerning << "kerning first=" << static_cast<unsigned>(first.code)
                        << " second=" << static_cast<unsigned>(second.code) << " amount=" << amount << '\n';
                ++result.kerningPairs;
            }
        }
        result.kerning = kerning.str();
    }
    return result;
}

std::string bmFontDescriptor(const BmFontGlyphs& glyphs, const AtlasLayout& layout, const std::string& pageFile) {
    std::ostringstream fnt;
    fnt << "info face=\"" << glyphs.face << "\" size=" << glyphs.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << kPadding << ','
        << kPadding << ',' << kPadding << ',' << kPadding << " spacing=0,0 outline=0\n";
    fnt << "common lineHeight=" << glyphs.lineHeight << " base=" << glyphs.base << " scaleW=" << layout.width
        << " scaleH=" << layout.height << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    fnt << "page id=0 file=\"" << pageFile << "\"\n";
    fnt << "chars count=" << glyphs.chars.size() << '\n';
    for (const auto& entry : glyphs.chars) {
        const PackedFrame placed = entry.frame ? layout.frames.at(*entry.frame) : PackedFrame{};
        fnt << "char id=" << static_cast<unsigned>(entry.code) << " x=" << placed.x << " y=" << placed.y
            << " width=" << placed.width << " height=" << placed.height << " xoffset=" << entry.xOffset
            << " yoffset=" << entry.yOffset << " xadvance=" << entry.advance << " page=0 chnl=15\n";
    }
    if (glyphs.kerningPairs > 0) fnt << "kernings count=" << glyphs.kerningPairs << '\n' << glyphs.kerning;
    return fnt.str();
}

}  // namespace glimmet::bake
