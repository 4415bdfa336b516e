// Coverage painting for the baker's white art.
#include "Mask.hpp"

#include "Image.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet::bake {

namespace {

// Shapes arrive as signed distances, become coverage from 0 to 1 in one float buffer, and leave as
// 8-bit alpha through toWhiteImage. The painting methods read and write through at and set, whose
// bounds checks and clamp keep stored values in range. Calls apply in order, so erase only thins
// what was painted or stamped before it.
float edgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

// Negative sizes become 0. m_coverage is sized from the clamped members, so they must stay
// declared before it.
Mask::Mask(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_coverage(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0.0f) {}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0.0f;
    return m_coverage[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Mask::set(int x, int y, float value) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_coverage[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] =
        std::clamp(value, 0.0f, 1.0f);
}

void Mask::paint(const std::function<float(float, float)>& distance, float opacity) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const float c = edgeCoverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) * opacity;
            // Uncovered space multiplies, so two half-covered layers give 0.5 + 0.5 - 0.25 = 0.75
            // and never exceed 1.
            const float old = at(x, y);
            set(x, y, old + c - old * c);
        }
    }
}

void Mask::erase(const std::function<float(float, float)>& distance) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const float c = edgeCoverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            set(x, y, at(x, y) * (1.0f - c));
        }
    }
}

void Mask::stamp(const Mask& other, int dx, int dy, float opacity) {
    for (int y = 0; y < other.height(); ++y) {
        for (int x = 0; x < other.width(); ++x) {
            const float c = other.at(x, y) * opacity;
            // Offsets may be negative or overhang: outside pixels read as 0 here and set drops
            // them, which clips the stamp.
            const float old = at(x + dx, y + dy);
            set(x + dx, y + dy, old + c - old * c);
        }
    }
}

bool Mask::inkBounds(int& left, int& top, int& right, int& bottom) const {
    // Starting inside out lets the first inked pixel set all four edges. Right and bottom are
    // inclusive, so the ink's width is right - left + 1.
    left = m_width;
    top = m_height;
    right = -1;
    bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y) <= 0.0f) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right >= 0;
}

Image Mask::toWhiteImage() const {
    Image image(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Half coverage gives 127.5, rounded to 128. Very faint coverage can round to 0
            // although inkBounds still counts it.
            const auto alpha = static_cast<uint8_t>(std::lround(at(x, y) * 255.0f));
            // Fully transparent pixels stay black-transparent so the PNG compresses well and no
            // renderer that ignores premultiplication picks up stray colour.
            image.setPixel(x, y, alpha == 0 ? Rgba{0, 0, 0, 0} : Rgba{255, 255, 255, alpha});
        }
    }
    return image;
}

}  // namespace glimmet::bake
