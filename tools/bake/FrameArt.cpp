// Glyph placement helpers for atlas frames.
#include "FrameArt.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet::bake {

// Fits rendered glyphs into masks by their ink rather than by their bitmap's edges. The pixel size
// held in the rasteriser is shared state: setWord draws at whatever size was set last, while
// renderIcon sets its own. The size search renders a capital H at a probe size, scales from its
// measured height and leaves the font at the result.
int pixelSizeForCapHeight(GlyphRasteriser& font, int capHeight) {
    constexpr int kProbeSize = 200;
    font.setPixelSize(kProbeSize);
    const auto probe = font.render(U'H');
    if (!probe || probe->bitmap.height() == 0) return capHeight;
    // Height grows in proportion to pixel size: an H 140 pixels high at 200 and a wanted height of
    // 66 give 94.29, so 94.
    const int size = static_cast<int>(std::lround(static_cast<double>(kProbeSize) * capHeight / probe->bitmap.height()));
    font.setPixelSize(size);
    return size;
}

namespace {

// The bounds include their last column and row, hence the + 1: ink in columns 2 to 5 has its
// centre at 4.0. A glyph without ink falls back to the bitmap's middle.
void inkCentre(const Mask& bitmap, float& centreX, float& centreY) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!bitmap.inkBounds(left, top, right, bottom)) {
        centreX = static_cast<float>(bitmap.width()) / 2.0f;
        centreY = static_cast<float>(bitmap.height()) / 2.0f;
        return;
    }
    centreX = static_cast<float>(left + right + 1) / 2.0f;
    centreY = static_cast<float>(top + bottom + 1) / 2.0f;
}

}  // namespace

void placeOnBaseline(Mask& frame, const RenderedGlyph& glyph, int baselineY, float centreX) {
    float inkX = 0.0f, inkY = 0.0f;
    inkCentre(glyph.bitmap, inkX, inkY);
    // Rows grow downwards while top counts upwards from the baseline, so it is subtracted:
    // baseline 83 and top 66 start the bitmap at row 17.
    frame.stamp(glyph.bitmap, static_cast<int>(std::lround(centreX - inkX)), baselineY - glyph.top);
}

void placeCentred(Mask& frame, const RenderedGlyph& glyph, float centreX, float centreY) {
    float inkX = 0.0f, inkY = 0.0f;
    inkCentre(glyph.bitmap, inkX, inkY);
    frame.stamp(glyph.bitmap, static_cast<int>(std::lround(centreX - inkX)), static_cast<int>(std::lround(centreY - inkY)));
}

std::optional<RenderedGlyph> renderIcon(GlyphRasteriser& icons, char32_t code, int pixelSize, int maxExtent) {
    icons.setPixelSize(pixelSize);
    auto glyph = icons.render(code);
    if (!glyph) return glyph;
    const int extent = std::max(glyph->bitmap.width(), glyph->bitmap.height());
    if (extent > maxExtent) {
        // Integer division rounds down, and max keeps the size valid: size 70, limit 74 and extent
        // 80 give 64.
        icons.setPixelSize(std::max(1, pixelSize * maxExtent / extent));
        glyph = icons.render(code);
        // Later renders through the same rasteriser expect the shared size.
        icons.setPixelSize(pixelSize);
    }
    return glyph;
}

bool setWord(GlyphRasteriser& font, const std::u32string& word, int height, int baseline, Mask& result,
             std::string& error) {
    Mask canvas(height * static_cast<int>(word.size()) + height, height);
    // Half a height of lead-in leaves room for a first letter that reaches left of the pen.
    int pen = height / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        if (i > 0) pen += font.kerning(word[i - 1], word[i]);
        const auto glyph = font.render(word[i]);
        if (!glyph) {
            error = "a letter of the word is missing from the font " + font.familyName();
            return false;
        }
        canvas.stamp(glyph->bitmap, pen + glyph->left, baseline - glyph->top);
        pen += glyph->advance;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    canvas.inkBounds(left, top, right, bottom);
    // Ink in columns 10 to 50 gives a width of 43: 41 columns of ink and a blank one on either
    // side.
    result = Mask(right - left + 3, height);
    result.stamp(canvas, 1 - left, 0);
    return true;
}

}  // namespace glimmet::bake
