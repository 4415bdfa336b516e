// A flat-coloured rectangle, optionally with a colour per corner for gradients.
#include "engine/display/Quad.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>

namespace glimmet::engine {

// Keeps a size that is never negative and four corner colours, and submits them as one untextured
// quad; setters compare first, so repeated values cause no redraw.
Quad::Quad(float width, float height, std::uint32_t colour)
    : m_width(std::max(width, 0.0f)), m_height(std::max(height, 0.0f))
{
    setColour(colour);
}

std::uint32_t Quad::vertexColour(int corner) const
{
    return corner >= 0 && corner < 4 ? m_colours[static_cast<std::size_t>(corner)] : m_colours[0];
}

void Quad::setColour(std::uint32_t colour)
{
    // Masking comes before the compare, so 0xFF336699 is stored as 0x336699 and setting either
    // value again counts as no change.
    const std::array<std::uint32_t, 4> colours{colour & 0xFFFFFF, colour & 0xFFFFFF, colour & 0xFFFFFF, colour & 0xFFFFFF};
    change(m_colours, colours);
}

void Quad::setVertexColour(int corner, std::uint32_t colour)
{
    // The range is tested on the signed value, since a negative corner would become a huge index
    // once cast.
    if (corner >= 0 && corner < 4)
        change(m_colours[static_cast<std::size_t>(corner)], colour & 0xFFFFFF);
}

void Quad::setSize(float width, float height)
{
    change(m_width, std::max(width, 0.0f));
    change(m_height, std::max(height, 0.0f));
}

void Quad::render(Renderer& renderer, const Matrix& toStage, float alpha, BlendMode blend) const
{
    renderer.addQuad(nullptr, localBounds(), toStage, m_colours, alpha, blend);
}

} // namespace glimmet::engine
