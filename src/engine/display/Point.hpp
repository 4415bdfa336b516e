// A position or offset in some display object's coordinate space.
#pragma once

namespace glimmet::engine {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace glimmet::engine
