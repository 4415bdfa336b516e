// Test fixture for display items: a stage, real textures in a tiny atlas, a tile size and two palettes.
#pragma once

#include "engine/assets/AssetStore.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Texture.hpp"
#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace glimmet::testing {

class DisplayFixture : public ::testing::Test {
protected:
    static constexpr int STAGE_W = 320;
    static constexpr int STAGE_H = 240;
    static constexpr int TILE_SIZE = 60;
    static constexpr int GLYPH_SIZE = 20;
    // Link frames as the baker would draw them for a 160-pixel tile: horizontal, vertical, two diagonals.
    static constexpr int LINK_SIZES[4][2] = {{52, 14}, {14, 52}, {56, 56}, {56, 56}};
    inline static const std::vector<int> PALETTE_0 = {0x110000, 0x220000, 0x330000, 0x440000, 0x550000};
    inline static const std::vector<int> PALETTE_1 = {0x001100, 0x002200, 0x003300, 0x004400, 0x005500};

    static void SetUpTestSuite() { SDL_Init(SDL_INIT_VIDEO); }

    void SetUp() override
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (!m_renderer)
            throw std::runtime_error(SDL_GetError());
        services().gridInfo["tileSize"] = TILE_SIZE;

        auto store = std::make_shared<engine::AssetStore>(m_renderer);
        // One small white picture; every frame is a region of it, so tints read back as they are.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
        auto sheet = engine::Texture::fromSurface(m_renderer, picture);
        SDL_FreeSurface(picture);
        for (int glyph : {0, 1, 2, 5, 7, 64, 65, 111, 112, 113, 114, 115, 120})
            store->addTexture(Assets::textureName("letters", glyph),
                              sheet->subTexture({0, 0, GLYPH_SIZE, GLYPH_SIZE}));
        for (int frame = 0; frame < 4; ++frame)
            store->addTexture(Assets::textureName("links", frame),
                              sheet->subTexture({0, 0, static_cast<float>(LINK_SIZES[frame][0]),
                                                 static_cast<float>(LINK_SIZES[frame][1])}));
        services().assetStore = store;
        services().palettes = std::make_shared<PaletteHandler>(100, 40, palettePicture());
        stage = std::make_shared<engine::Stage>(STAGE_W, STAGE_H);
    }

    void TearDown() override
    {
        // Items leave the stage, tearing down as a page does, before the textures and the renderer go.
        stage->removeChildren();
        stage.reset();
        services().juggler.clear();
        Assets::releaseMedia();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }

    static std::shared_ptr<engine::Texture> texture(const char* library, int frame)
    {
        return Assets::getTexture(library, frame);
    }

    // Sends a palette change on the bus as the palette handler does.
    static void changePalette(int index) { services().palettes->setPalette(index, true); }

    void advance(double seconds) { services().juggler.advanceTime(seconds); }

    std::shared_ptr<engine::Stage> stage;

    SDL_Renderer* sdlRenderer() const { return m_renderer; }

private:
    // Two bands of five swatches, each band BAND_HEIGHT high, white after the last swatch.
    static std::vector<std::uint32_t> palettePicture()
    {
        const int width = 100;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * 40), 0xFFFFFFFFu);
        const std::vector<int>* bands[] = {&PALETTE_0, &PALETTE_1};
        for (int band = 0; band < 2; ++band)
            for (std::size_t i = 0; i < bands[band]->size(); ++i)
                for (int dx = 0; dx < PaletteHandler::SWATCH_STEP; ++dx)
                    pixels[static_cast<std::size_t>(band * PaletteHandler::BAND_HEIGHT * width) +
                           i * PaletteHandler::SWATCH_STEP + static_cast<std::size_t>(dx)] =
                        0xFF000000u | static_cast<std::uint32_t>((*bands[band])[i]);
        return pixels;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

} // namespace glimmet::testing
