// Classic text: one small square per lit cell of each character, or a sheet's glyphs.
#include "engine/classic/ClassicText.hpp"

#include "engine/classic/ClassicBitmap.hpp"
#include "engine/classic/PixelFont.hpp"

#include <SDL.h>

namespace glimmet::engine {

// Lays out coloured runs of characters on a single line and emits their triangles, either as
// textured quads from a sheet's font or as squares of the built-in pixel font. The font is chosen
// once, here, and a null one selects the pixel font in measuring and drawing alike. It points into
// the sheet, which the shared pointer keeps alive, and is looked up through the member because the
// parameter has already been moved from.
ClassicText::ClassicText(std::shared_ptr<const ClassicSheet> sheet, float pixels)
    : m_cell(1), m_sheet(std::move(sheet)), m_font(m_sheet ? m_sheet->font(pixels) : nullptr)
{
    if (m_font && m_font->size > 0)
        m_fontScale = pixels / static_cast<float>(m_font->size);
}

// Needs a font, so callers test m_font first. Null means the font has neither the character nor
// "?"; measuring and drawing both skip such a character without advancing, which keeps the width
// in step with what is drawn.
const ClassicGlyph* ClassicText::glyph(char c) const
{
    for (char shown : {c, '?'}) {
        const auto it = m_font->glyphs.find(shown);
        if (it != m_font->glyphs.end())
            return &it->second;
    }
    return nullptr;
}

void ClassicText::setRuns(std::vector<Run> runs)
{
    m_runs = std::move(runs);
}

void ClassicText::setText(const std::string& text, std::uint32_t colour)
{
    m_runs = {{text, colour}};
}

std::string ClassicText::text() const
{
    std::string all;
    for (const auto& run : m_runs)
        all += run.text;
    return all;
}

float ClassicText::textWidth() const
{
    if (m_font) {
        float width = 0;
        for (char c : text())
            if (const auto* g = glyph(c))
                width += static_cast<float>(g->advance) * m_fontScale;
        return width;
    }
    const auto count = text().size();
    // The gap after the last character is not counted: three characters at cell 2 measure (3 * 6 -
    // 1) * 2 = 34. Empty text is handled apart, as the formula would give a negative width.
    return count == 0 ? 0 : (static_cast<float>(count) * PixelFont::ADVANCE - 1) * m_cell;
}

float ClassicText::textHeight() const
{
    if (m_font)
        return text().empty() ? 0 : static_cast<float>(m_font->lineHeight) * m_fontScale;
    return text().empty() ? 0 : PixelFont::ROWS * m_cell;
}

void ClassicText::triangles(std::vector<SDL_Vertex>& out) const
{
    // The pen runs on from one run to the next, so a change of colour does not break the line.
    float penX = 0;
    if (m_font) {
        for (const auto& run : m_runs) {
            const SDL_Color colour{static_cast<Uint8>((run.colour >> 16) & 0xFF), static_cast<Uint8>((run.colour >> 8) & 0xFF),
                                   static_cast<Uint8>(run.colour & 0xFF), 255};
            for (char c : run.text) {
                if (const auto* g = glyph(c)) {
                    sheetQuad(*m_sheet, g->rect, penX + static_cast<float>(g->xOffset) * m_fontScale,
                              static_cast<float>(g->yOffset) * m_fontScale, m_fontScale, colour, out);
                    // Advances are scaled like the glyphs: a size 32 font shown at 24 pixels has
                    // scale 0.75, so an advance of 20 moves the pen by 15.
                    penX += static_cast<float>(g->advance) * m_fontScale;
                }
            }
        }
        return;
    }
    for (const auto& run : m_runs) {
        const SDL_Color colour{static_cast<Uint8>((run.colour >> 16) & 0xFF), static_cast<Uint8>((run.colour >> 8) & 0xFF),
                               static_cast<Uint8>(run.colour & 0xFF), 255};
        for (char c : run.text) {
            const auto rows = PixelFont::glyph(c);
            for (int row = 0; row < PixelFont::ROWS; ++row) {
                for (int column = 0; column < PixelFont::COLUMNS; ++column) {
                    // Bit 4 is the leftmost cell, so the mask goes from 0x10 at column 0 to 0x01
                    // at column 4.
                    if (!(rows[static_cast<std::size_t>(row)] & (0x10 >> column)))
                        continue;
                    const float x0 = penX + static_cast<float>(column) * m_cell;
                    const float y0 = static_cast<float>(row) * m_cell;
                    const float x1 = x0 + m_cell, y1 = y0 + m_cell;
                    const SDL_FPoint none{0, 0};
                    // Two triangles that share the diagonal from top left to bottom right.
                    for (auto [px, py] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
                        out.push_back(SDL_Vertex{{px, py}, colour, none});
                }
            }
            penX += PixelFont::ADVANCE * m_cell;
        }
    }
}

ClassicBounds ClassicText::localBounds() const
{
    return {0, 0, textWidth(), textHeight()};
}

} // namespace glimmet::engine
