// Draws the interface library's frames; the game tints them, so all of them are white.
#include "InterfaceAtlas.hpp"

#include "FontFiles.hpp"
#include "FrameArt.hpp"
#include "GlyphRasteriser.hpp"
#include "Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glimmet::bake {

namespace {

constexpr int kLogoHeight = 110;
constexpr int kLogoCapHeight = 96;
constexpr int kLogoBaseline = kLogoHeight - (kLogoHeight - kLogoCapHeight) / 2;

void add(AtlasPacker& packer, int number, const Mask& frame) {
    packer.add(interfaceFrameName(number), frame.toWhiteImage());
}

Mask circleFrame(int size) {
    Mask frame(size, size);
    const float half = static_cast<float>(size) / 2.0f;
    frame.paint(shapes::circle({half, half}, half - 0.5f));
    return frame;
}

}  // namespace

bool logoHalves(Mask& left, Mask& right, std::string& error) {
    auto font = GlyphRasteriser::open(fonts::kSpartanBold, fonts::kSpartanPackage, error);
    if (!font) return false;
    pixelSizeForCapHeight(*font, kLogoCapHeight);
    // Both at the full logo height, so that the halves line up when the game sets them side by side.
    return setWord(*font, U"GLIM", kLogoHeight, kLogoBaseline, left, error) &&
           setWord(*font, U"MET", kLogoHeight, kLogoBaseline, right, error);
}

Mask logoPart() {
    // A pixel of margin keeps the stacked tiles apart.
    Mask tile(32, 32);
    tile.paint(shapes::roundedBox({16.0f, 16.0f}, 15.0f, 15.0f, 7.0f));
    return tile;
}

std::string interfaceFrameName(int number) {
    char name[40];
    std::snprintf(name, sizeof name, "library-interface/%04d", number);
    return name;
}

bool addInterfaceFrames(AtlasPacker& packer, std::string& error) {
    auto icons = GlyphRasteriser::open(fonts::kForkAwesome, fonts::kForkAwesomePackage, error);
    if (!icons) return false;
    Mask left, right;
    if (!logoHalves(left, right, error)) return false;
    add(packer, 0, left);
    add(packer, 1, right);
    // Three mini tiles the game stacks beside the logo.
    for (int part = 18; part <= 20; ++part) add(packer, part, logoPart());

    add(packer, 2, circleFrame(28));
    add(packer, 5, circleFrame(100));

    // The mark is shown untinted over the tinted badge: a solid white outline with a see-through
    // fill lets the badge colour show through the star.
    Mask mark(100, 100);
    const auto star = shapes::polygon(shapes::starCorners({50.0f, 53.0f}, 5, 37.0f, 15.5f));
    mark.paint(star, 0.35f);
    mark.paint([&star](float x, float y) { return std::fabs(star(x, y)) - 3.0f; });
    add(packer, 6, mark);

    Mask burst(100, 100);
    const auto rays = shapes::polygon(shapes::starCorners({50.0f, 50.0f}, 16, 47.0f, 35.0f));
    burst.paint([&rays](float x, float y) { return rays(x, y) - 1.5f; });
    add(packer, 8, burst);

    icons->setPixelSize(100);
    const auto hourglass = icons->render(U'\uf252');
    if (!hourglass) {
        error = std::string("the hourglass f252 is missing from ") + fonts::kForkAwesome;
        return false;
    }
    Mask hurry(100, 100);
    placeCentred(hurry, *hourglass, 50.0f, 50.0f);
    add(packer, 10, hurry);
    return true;
}

}  // namespace glimmet::bake
