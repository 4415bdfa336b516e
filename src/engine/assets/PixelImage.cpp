// A picture read into plain RGBA pixels, for use before (or without) a renderer.
#include "engine/assets/PixelImage.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace glimmet::engine {

// Turns a picture file into a width, a height and one flat array of 32-bit pixels. Loading goes
// from the decoded surface to a converted one and then to the array; both surfaces are freed on
// every return, so the result owns its memory. Reads then index that array by row and column.
std::optional<PixelImage> PixelImage::load(const std::string& path, std::string* error)
{
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        if (error)
            *error = "cannot read picture " + path + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA8888 is a packed format: each pixel reads as one 0xRRGGBBAA word on any byte order.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0), SDL_FreeSurface);
    if (!converted) {
        if (error)
            *error = "cannot convert picture " + path + ": " + SDL_GetError();
        return std::nullopt;
    }
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    const auto* bytes = static_cast<const unsigned char*>(converted->pixels);
    // Copied row by row because a surface's pitch may be larger than width * 4; one block copy
    // would carry that padding into the pixels and shift later rows.
    for (int row = 0; row < image.height; ++row)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width),
                    bytes + static_cast<std::size_t>(row) * static_cast<std::size_t>(converted->pitch),
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    return image;
}

std::uint32_t PixelImage::pixel(int x, int y) const
{
    // Checked before indexing, since in a picture 4 wide (4, 0) would give index 4, which is pixel
    // (0, 1).
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

} // namespace glimmet::engine
