// A 2D affine transform (a b c d tx ty, as Flash and Starling lay it out) between display spaces.
#pragma once

#include "engine/display/Point.hpp"
#include "engine/display/Rectangle.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace glimmet::engine {

struct Matrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This transform applied first, then `after`.
    Matrix then(const Matrix& after) const
    {
        return {a * after.a + b * after.c,       a * after.b + b * after.d,
                c * after.a + d * after.c,       c * after.b + d * after.d,
                tx * after.a + ty * after.c + after.tx, tx * after.b + ty * after.d + after.ty};
    }

    // A degenerate transform (a scale of zero) has no inverse; the identity keeps callers safe.
    Matrix inverted() const
    {
        const float det = a * d - b * c;
        if (det == 0.0f)
            return {};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    // How much lengths grow, as the square root of the area's growth; exact for a uniform scale.
    float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    std::array<Point, 4> corners(const Rectangle& r) const
    {
        return {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                transform({r.right(), r.bottom()})};
    }

    Rectangle transformBounds(const Rectangle& r) const { return boundsOf(corners(r)); }

    // The upright rectangle over four corners.
    static Rectangle boundsOf(const std::array<Point, 4>& pts)
    {
        float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
        for (const Point& p : pts) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

} // namespace glimmet::engine
