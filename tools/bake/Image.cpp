// RGBA pictures and their PNG files, written through SDL2_image.
#include "Image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace glimmet::bake {

// Keeps a picture as one row-major array of pixels and moves it to and from PNG files through SDL
// surfaces. Negative sizes become 0 before the array is sized, which relies on the width and
// height being declared ahead of it. Drawing goes through setPixel, whose bounds check clips
// filled rectangles and copied pictures alike. Saving and loading both use a surface format whose
// bytes lie in the order r, g, b, a, so they copy channels one by one without regard to the
// machine's byte order.
Image::Image(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) {}

// Reading outside the picture gives transparent black instead of failing.
Rgba Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Image::setPixel(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = colour;
}

void Image::fillRect(int x, int y, int width, int height, Rgba colour) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) setPixel(column, row, colour);
    }
}

// Transparent source pixels overwrite too. Whatever falls outside is dropped: with dx at -2 the
// source's first two columns are lost.
void Image::blit(const Image& source, int dx, int dy) {
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) setPixel(dx + x, dy + y, source.pixel(x, y));
    }
}

namespace {

// Lets a unique_ptr free the surface on every return path, including the error ones.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool savePng(const Image& image, const std::filesystem::path& path, std::string& error) {
    if (image.width() == 0 || image.height() == 0) {
        error = "cannot write an empty picture to " + path.string() + " (this is a bug in the baker)";
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot create a picture in memory: ") + SDL_GetError();
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < image.height(); ++y) {
        // Steps by pitch, since SDL may pad a row beyond four bytes per pixel.
        uint8_t* row = bytes + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < image.width(); ++x) {
            const Rgba p = image.pixel(x, y);
            row[x * 4 + 0] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        error = "cannot write " + path.string() + ": " + IMG_GetError() + " (check that the folder is writable)";
        return false;
    }
    return true;
}

// The caller's image is replaced only once reading and converting have both succeeded, so a
// failure leaves it as it was.
bool loadPng(const std::filesystem::path& path, Image& image, std::string& error) {
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        error = "cannot read " + path.string() + ": " + IMG_GetError();
        return false;
    }
    // A PNG may load as a palette or 24-bit surface; converting gives the four bytes per pixel
    // that the loop below reads.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = "cannot convert " + path.string() + ": " + SDL_GetError();
        return false;
    }
    image = Image(rgba->w, rgba->h);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = bytes + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            image.setPixel(x, y, Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
        }
    }
    return true;
}

}  // namespace glimmet::bake
