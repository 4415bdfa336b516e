// An axis-aligned rectangle: bounds, clip areas, texture regions and text boxes.
#pragma once

#include <algorithm>

namespace glimmet::engine {

struct Rectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }

    // Half-open on the far edges, so two touching rectangles never both claim a point.
    bool contains(float px, float py) const { return px >= x && py >= y && px < right() && py < bottom(); }

    Rectangle intersection(const Rectangle& other) const
    {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float r = std::min(right(), other.right());
        const float b = std::min(bottom(), other.bottom());
        if (r <= left || b <= top)
            return {};
        return {left, top, r - left, b - top};
    }

    // An empty rectangle adds nothing, so unions can start from a default-constructed one.
    Rectangle united(const Rectangle& other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        const float left = std::min(x, other.x);
        const float top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

} // namespace glimmet::engine
