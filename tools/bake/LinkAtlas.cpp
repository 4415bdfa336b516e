// Draws the link lines: round-ended strokes of one weight, white for the game to tint.
#include "LinkAtlas.hpp"

#include "Mask.hpp"
#include "Shapes.hpp"

#include <cstdio>

namespace glimmet::bake {

namespace {

constexpr float kWeight = 14.0f;
constexpr float kRadius = kWeight / 2.0f;

Image stroke(int width, int height, Point from, Point to) {
    Mask frame(width, height);
    frame.paint(shapes::capsule(from, to, kRadius));
    return frame.toWhiteImage();
}

}  // namespace

void addLinkFrames(AtlasPacker& packer) {
    // The ends' centres sit one radius in from the frame edges so the round caps fit exactly.
    packer.add("library-links/0000", stroke(52, 14, {kRadius, kRadius}, {52.0f - kRadius, kRadius}));
    packer.add("library-links/0001", stroke(14, 52, {kRadius, kRadius}, {kRadius, 52.0f - kRadius}));
    packer.add("library-links/0002", stroke(56, 56, {kRadius, 56.0f - kRadius}, {56.0f - kRadius, kRadius}));
    packer.add("library-links/0003", stroke(56, 56, {kRadius, kRadius}, {56.0f - kRadius, 56.0f - kRadius}));
}

}  // namespace glimmet::bake
