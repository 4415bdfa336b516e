// Signed distance functions (negative inside) for the flat shapes the baker draws.
#pragma once

#include <functional>
#include <vector>

namespace glimmet::bake {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

using Distance = std::function<float(float, float)>;

namespace shapes {

Distance circle(Point centre, float radius);
// A band of the given width centred on the circle's outline.
Distance ring(Point centre, float radius, float width);
Distance roundedBox(Point centre, float halfWidth, float halfHeight, float cornerRadius);
Distance roundedBoxOutline(Point centre, float halfWidth, float halfHeight, float cornerRadius, float width);
// A stroke with round ends between two points.
Distance capsule(Point from, Point to, float radius);
// Any simple polygon, corners in order.
Distance polygon(std::vector<Point> corners);
// A star of the given number of points, the first pointing straight up.
std::vector<Point> starCorners(Point centre, int points, float outerRadius, float innerRadius);

}  // namespace shapes
}  // namespace glimmet::bake
