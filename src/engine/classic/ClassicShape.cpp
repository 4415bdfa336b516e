// Vector shapes tessellated once into triangles when they are drawn into the shape.
#include "engine/classic/ClassicShape.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmet::engine {

namespace {

// Turns filled rectangles, circles and convex polygons into a flat list of coloured triangles as
// they are added. Each fill goes through fillPolygon, which appends to the one vertex list, so
// later fills come after earlier ones. Drawing then only copies that list, and the bounds are
// measured from it.
SDL_Vertex vertex(float x, float y, std::uint32_t colour, float alpha)
{
    SDL_Vertex v{};
    v.position = {x, y};
    // The colour is packed as 0xRRGGBB and any higher bits are ignored. Opacity is clamped before
    // it is scaled, so it cannot wrap in the byte: 0.5 gives 127.5, rounded to 128.
    v.color = {static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
               static_cast<Uint8>(colour & 0xFF), static_cast<Uint8>(std::lround(255 * std::clamp(alpha, 0.0f, 1.0f)))};
    return v;
}

} // namespace

void ClassicShape::fillRect(float left, float top, float width, float height, std::uint32_t colour, float opacity)
{
    fillPolygon({{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}}, colour, opacity);
}

// The number of segments grows with the radius within limits: radius 10 gives 15, raised to 24; 40
// gives 60; 100 gives 150, cut to 96.
void ClassicShape::fillCircle(float cx, float cy, float radius, std::uint32_t colour, float opacity)
{
    // Enough segments that the outline looks round at logo sizes, without a cost worth noticing.
    const int segments = std::clamp(static_cast<int>(radius * 1.5f), 24, 96);
    std::vector<std::pair<float, float>> points;
    points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * M_PI * i / segments;
        points.emplace_back(cx + radius * static_cast<float>(std::cos(a)), cy + radius * static_cast<float>(std::sin(a)));
    }
    fillPolygon(points, colour, opacity);
}

void ClassicShape::fillPolygon(const std::vector<std::pair<float, float>>& points, std::uint32_t colour, float opacity)
{
    // A fan around the first point: four points give triangles 0-1-2 and 0-2-3. Fewer than three
    // points add nothing, and writing i + 1 on the left avoids the unsigned wrap of size() - 1 on
    // an empty list.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        m_vertices.push_back(vertex(points[0].first, points[0].second, colour, opacity));
        m_vertices.push_back(vertex(points[i].first, points[i].second, colour, opacity));
        m_vertices.push_back(vertex(points[i + 1].first, points[i + 1].second, colour, opacity));
    }
}

void ClassicShape::clear()
{
    m_vertices.clear();
}

void ClassicShape::triangles(std::vector<SDL_Vertex>& out) const
{
    out.insert(out.end(), m_vertices.begin(), m_vertices.end());
}

ClassicBounds ClassicShape::localBounds() const
{
    if (m_vertices.empty())
        return {};
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() is the most negative float; min() would be a tiny positive one and break shapes
    // that lie wholly at negative coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& v : m_vertices) {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace glimmet::engine
