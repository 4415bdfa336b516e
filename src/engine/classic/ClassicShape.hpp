// Filled vector shapes of the CPU display list: rectangles, circles and polygons.
#pragma once

#include "engine/classic/ClassicObject.hpp"

namespace glimmet::engine {

class ClassicShape : public ClassicObject {
public:
    void fillRect(float left, float top, float width, float height, std::uint32_t colour, float opacity = 1);
    void fillCircle(float cx, float cy, float radius, std::uint32_t colour, float opacity = 1);
    // A convex polygon, points in order.
    void fillPolygon(const std::vector<std::pair<float, float>>& points, std::uint32_t colour, float opacity = 1);
    void clear();

protected:
    void triangles(std::vector<SDL_Vertex>& out) const override;
    ClassicBounds localBounds() const override;

private:
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace glimmet::engine
