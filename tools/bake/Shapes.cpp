// Distance functions for circles, boxes, strokes and polygons.
#include "Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmet::bake::shapes {

// Builds the flat shapes as functions that take a point and answer its signed distance to the
// outline. Each factory captures its arguments by value, so the returned function stays valid
// after the caller's variables are gone. The outline variants take the absolute distance to a
// plain shape's edge and subtract half the stroke width, which makes a band centred on that edge.
// Both box shapes share one helper, and the star is only a list of corners that polygon can turn
// into a distance.
Distance circle(Point centre, float radius) {
    return [=](float x, float y) { return std::hypot(x - centre.x, y - centre.y) - radius; };
}

Distance ring(Point centre, float radius, float width) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - centre.x, y - centre.y) - radius) - width / 2.0f; };
}

namespace {

// Measures against a box shrunk by the corner radius and then grows it back, which rounds the
// corners; the radius must not exceed the smaller half size. With half sizes 10 and 5 and radius
// 2, the point (13, 0) gives qx = 5 and qy = -3, so 5 + 0 - 2 = 3; the centre gives 0 - 3 - 2 =
// -5.
float boxDistance(float px, float py, float halfWidth, float halfHeight, float cornerRadius) {
    const float qx = std::fabs(px) - halfWidth + cornerRadius;
    const float qy = std::fabs(py) - halfHeight + cornerRadius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
}

}  // namespace

Distance roundedBox(Point centre, float halfWidth, float halfHeight, float cornerRadius) {
    return [=](float x, float y) { return boxDistance(x - centre.x, y - centre.y, halfWidth, halfHeight, cornerRadius); };
}

Distance roundedBoxOutline(Point centre, float halfWidth, float halfHeight, float cornerRadius, float width) {
    return [=](float x, float y) {
        return std::fabs(boxDistance(x - centre.x, y - centre.y, halfWidth, halfHeight, cornerRadius)) - width / 2.0f;
    };
}

Distance capsule(Point from, Point to, float radius) {
    return [=](float x, float y) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float lengthSquared = dx * dx + dy * dy;
        float t = 0.0f;
        // Clamping to the segment's ends makes the round caps. When both points coincide, t stays
        // 0 and the shape is a plain circle instead of a division by zero.
        if (lengthSquared > 0.0f) t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSquared, 0.0f, 1.0f);
        return std::hypot(x - (from.x + t * dx), y - (from.y + t * dy)) - radius;
    };
}

Distance polygon(std::vector<Point> corners) {
    return [corners = std::move(corners)](float x, float y) {
        float nearest = INFINITY;
        bool inside = false;
        const size_t count = corners.size();
        // j trails i and starts at the last corner, so the closing edge is included. Without
        // corners the loop never runs and the distance is infinite everywhere.
        for (size_t i = 0, j = count - 1; i < count; j = i++) {
            const Point a = corners[j];
            const Point b = corners[i];
            const float ex = b.x - a.x;
            // A horizontal edge has ey = 0, but the crossing test divides by it only after finding
            // the two ends on different sides of y, which rules that case out.
            const float ey = b.y - a.y;
            const float wx = x - a.x;
            const float wy = y - a.y;
            const float lengthSquared = ex * ex + ey * ey;
            const float t = lengthSquared > 0.0f ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
            // Even-odd crossing test along a horizontal ray.
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -nearest : nearest;
    };
}

std::vector<Point> starCorners(Point centre, int points, float outerRadius, float innerRadius) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        // Corners lie half a turn divided by points apart: five points give ten corners, 36
        // degrees from one to the next, starting at -90 degrees, which is up where y grows
        // downwards.
        const float angle = -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

}  // namespace glimmet::bake::shapes
