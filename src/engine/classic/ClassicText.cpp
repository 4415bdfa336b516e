// Pixel text: one small square per lit cell of each character.
#include "engine/classic/ClassicText.hpp"

#include "engine/classic/PixelFont.hpp"

#include <SDL.h>

namespace glimmet::engine {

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
    const auto count = text().size();
    return count == 0 ? 0 : (static_cast<float>(count) * PixelFont::ADVANCE - 1) * m_cell;
}

float ClassicText::textHeight() const
{
    return text().empty() ? 0 : PixelFont::ROWS * m_cell;
}

void ClassicText::triangles(std::vector<SDL_Vertex>& out) const
{
    float penX = 0;
    for (const auto& run : m_runs) {
        const SDL_Color colour{static_cast<Uint8>((run.colour >> 16) & 0xFF), static_cast<Uint8>((run.colour >> 8) & 0xFF),
                               static_cast<Uint8>(run.colour & 0xFF), 255};
        for (char c : run.text) {
            const auto rows = PixelFont::glyph(c);
            for (int row = 0; row < PixelFont::ROWS; ++row) {
                for (int column = 0; column < PixelFont::COLUMNS; ++column) {
                    if (!(rows[static_cast<std::size_t>(row)] & (0x10 >> column)))
                        continue;
                    const float x0 = penX + static_cast<float>(column) * m_cell;
                    const float y0 = static_cast<float>(row) * m_cell;
                    const float x1 = x0 + m_cell, y1 = y0 + m_cell;
                    const SDL_FPoint none{0, 0};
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
