// A single-channel coverage picture: the baker draws all white art as coverage and tints nothing.
#pragma once

#include <functional>
#include <vector>

namespace glimmet::bake {

class Image;

class Mask {
public:
    Mask() = default;
    Mask(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Reads outside the picture give 0 so that callers can sample neighbours without bounds checks.
    float at(int x, int y) const;
    void set(int x, int y, float value);

    // Paints a shape given by its signed distance (negative inside) at each pixel centre; the
    // one-pixel ramp across the edge is the anti-aliasing.
    void paint(const std::function<float(float, float)>& distance, float opacity = 1.0f);
    void erase(const std::function<float(float, float)>& distance);

    // Unions another mask into this one with its top-left corner at (dx, dy), scaled by opacity.
    void stamp(const Mask& other, int dx, int dy, float opacity = 1.0f);

    // Smallest rectangle holding every pixel with any coverage; false when the mask is empty.
    bool inkBounds(int& left, int& top, int& right, int& bottom) const;

    // White art on transparent: colour channels stay white, alpha carries the coverage.
    Image toWhiteImage() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_coverage;
};

}  // namespace glimmet::bake
