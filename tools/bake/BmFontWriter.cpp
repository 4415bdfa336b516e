// Renders a face into one BMFont page with its character and kerning tables.
#include "BmFontWriter.hpp"

#include "AtlasPacker.hpp"
#include "GlyphRasteriser.hpp"
#include "TextFile.hpp"

#include <sstream>

namespace glimmet::bake {

namespace {

// Kept transparent inside every character's rectangle so scaled text never bleeds.
constexpr int kPadding = 2;

struct CharEntry {
    char32_t code = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    bool packed = false;
};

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

std::optional<BmFont> buildBmFont(GlyphRasteriser& font, const std::string& faceName, int size, std::string& error) {
    if (!font.setPixelSize(size)) {
        error = "the font " + font.familyName() + " cannot be set to " + std::to_string(size) + " pixels";
        return std::nullopt;
    }
    std::vector<CharEntry> entries;
    AtlasPacker packer(0);
    for (char32_t code : bmFontCharacters()) {
        if (!font.hasGlyph(code)) continue;
        auto glyph = font.render(code);
        if (!glyph) continue;
        CharEntry entry{code, glyph->left, glyph->top, 0, 0, glyph->advance, false};
        if (glyph->bitmap.width() > 0 && glyph->bitmap.height() > 0) {
            Mask padded(glyph->bitmap.width() + 2 * kPadding, glyph->bitmap.height() + 2 * kPadding);
            padded.stamp(glyph->bitmap, kPadding, kPadding);
            entry.width = padded.width();
            entry.height = padded.height();
            entry.packed = true;
            packer.add(std::to_string(static_cast<unsigned>(code)), padded.toWhiteImage());
        }
        entries.push_back(entry);
    }
    if (entries.empty()) {
        error = "the font " + font.familyName() + " has none of the characters a text font needs";
        return std::nullopt;
    }

    const AtlasLayout layout = packer.pack();
    BmFont result;
    result.page = packer.compose(layout);
    const int base = font.ascender();

    std::ostringstream fnt;
    fnt << "info face=\"" << faceName << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << kPadding << ','
        << kPadding << ',' << kPadding << ',' << kPadding << " spacing=0,0 outline=0\n";
    fnt << "common lineHeight=" << font.lineHeight() << " base=" << base << " scaleW=" << layout.width
        << " scaleH=" << layout.height << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
    fnt << "page id=0 file=\"" << faceName << ".png\"\n";
    fnt << "chars count=" << entries.size() << '\n';
    size_t packedIndex = 0;
    for (const CharEntry& entry : entries) {
        int x = 0, y = 0;
        if (entry.packed) {
            x = layout.frames[packedIndex].x;
            y = layout.frames[packedIndex].y;
            ++packedIndex;
        }
        const int xOffset = entry.packed ? entry.left - kPadding : 0;
        const int yOffset = entry.packed ? base - entry.top - kPadding : 0;
        fnt << "char id=" << static_cast<unsigned>(entry.code) << " x=" << x << " y=" << y << " width=" << entry.width
            << " height=" << entry.height << " xoffset=" << xOffset << " yoffset=" << yOffset
            << " xadvance=" << entry.advance << " page=0 chnl=15\n";
    }

    std::ostringstream kerning;
    int pairs = 0;
    if (font.hasKerning()) {
        for (const CharEntry& first : entries) {
            for (const CharEntry& second : entries) {
                const int amount = font.kerning(first.code, second.code);
                if (amount == 0) continue;
                kerning << "kerning first=" << static_cast<unsigned>(first.code)
                        << " second=" << static_cast<unsigned>(second.code) << " amount=" << amount << '\n';
                ++pairs;
            }
        }
    }
    if (pairs > 0) fnt << "kernings count=" << pairs << '\n' << kerning.str();
    result.descriptor = fnt.str();
    return result;
}

bool writeBmFont(const std::filesystem::path& fontFile, const std::string& package, const std::string& faceName,
                 int size, const std::filesystem::path& folder, std::string& error) {
    auto font = GlyphRasteriser::open(fontFile, package, error);
    if (!font) return false;
    const auto built = buildBmFont(*font, faceName, size, error);
    if (!built) return false;
    if (!savePng(built->page, folder / (faceName + ".png"), error)) return false;
    return writeTextFile(folder / (faceName + ".fnt"), built->descriptor, error);
}

}  // namespace glimmet::bake
