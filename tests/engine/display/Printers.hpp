// Test helper: readable failure messages for points and rectangles.
#pragma once

#include "engine/display/Point.hpp"
#include "engine/display/Rectangle.hpp"

#include <ostream>

namespace glimmet::engine {

inline void PrintTo(const Point& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const Rectangle& r, std::ostream* out)
{
    *out << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}

} // namespace glimmet::engine
