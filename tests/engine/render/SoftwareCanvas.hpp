// Test helper: a software renderer drawing into a plain surface, plus pictures made on the spot.
#pragma once

#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace glimmet::engine::testing {

struct SoftwareCanvas {
    explicit SoftwareCanvas(int width = 64, int height = 64)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer)
    {
        if (!surface || !renderer)
            throw std::runtime_error(SDL_GetError());
    }

    // A picture of `width` x `height` whose pixels are 0xRRGGBBAA from `fill(x, y)`.
    template <class Fill>
    SurfacePtr picture(int width, int height, Fill fill) const
    {
        SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888));
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(image->pixels) + y * image->pitch);
            for (int x = 0; x < width; ++x)
                row[x] = fill(x, y);
        }
        return image;
    }

    std::shared_ptr<Texture> solidTexture(int width, int height, std::uint32_t rgba) const
    {
        const SurfacePtr image = picture(width, height, [rgba](int, int) { return rgba; });
        return Texture::fromSurface(renderer.get(), image.get());
    }

    // 0xRRGGBBAA of a drawn pixel.
    std::uint32_t pixel(int x, int y) const
    {
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch + x * 4;
        return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
               bytes[3];
    }

    SurfacePtr surface;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer;
};

} // namespace glimmet::engine::testing
