// Sheet frames as textured quads.
#include "engine/classic/ClassicBitmap.hpp"

namespace glimmet::engine {

// Draws one named rectangle of a sheet as a quad for the CPU display list. The name is looked up
// once, at construction; drawing and measuring then use the stored rectangle, and sheetQuad()
// turns it into vertices.
ClassicBitmap::ClassicBitmap(std::shared_ptr<const ClassicSheet> sheet, const std::string& frame)
    : m_sheet(std::move(sheet))
{
    if (const auto* rect = m_sheet ? m_sheet->frame(frame) : nullptr)
        m_frame = *rect;
}

void ClassicBitmap::triangles(std::vector<SDL_Vertex>& out) const
{
    if (m_sheet)
        sheetQuad(*m_sheet, m_frame, 0, 0, 1, {255, 255, 255, 255}, out);
}

ClassicBounds ClassicBitmap::localBounds() const
{
    return {0, 0, static_cast<float>(m_frame.width), static_cast<float>(m_frame.height)};
}

void sheetQuad(const ClassicSheet& sheet, const ClassicRect& rect, float x, float y, float scale, SDL_Color colour,
               std::vector<SDL_Vertex>& out)
{
    // The sheet size divides below, so a zero one must not get past here.
    if (rect.width <= 0 || rect.height <= 0 || sheet.width() <= 0 || sheet.height() <= 0)
        return;
    const float w = static_cast<float>(sheet.width()), h = static_cast<float>(sheet.height());
    const float u0 = static_cast<float>(rect.x) / w, v0 = static_cast<float>(rect.y) / h;
    // A rectangle at x 32, 16 wide, in a sheet 64 wide gives u from 0.5 to 0.75.
    const float u1 = static_cast<float>(rect.x + rect.width) / w, v1 = static_cast<float>(rect.y + rect.height) / h;
    const float x1 = x + static_cast<float>(rect.width) * scale, y1 = y + static_cast<float>(rect.height) * scale;
    const SDL_Vertex corners[] = {{{x, y}, colour, {u0, v0}}, {{x1, y}, colour, {u1, v0}}, {{x1, y1}, colour, {u1, v1}},
                                  {{x, y1}, colour, {u0, v1}}};
    // Both triangles share the diagonal from top left to bottom right, so two corners are written
    // twice.
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(corners[i]);
}

} // namespace glimmet::engine
