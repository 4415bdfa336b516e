// Benchmark: one frame of a board-sized scene through the batching renderer on a software surface.
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/TextField.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmet::engine;

namespace {

// 150 tiles (a square, a letter, a multiplier mark) in the page's layers, and 20 text fields,
// all from one atlas page as the baked "letters" atlas provides them.
void BM_RenderBoardFrame(benchmark::State& state)
{
    // Declared before the renderer that draws into it, so it is destroyed after it; its pixels are
    // the target of the frames below.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32));
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> sdl(SDL_CreateSoftwareRenderer(surface.get()),
                                                                      SDL_DestroyRenderer);
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        // The textures, stage and batching renderer all live in this inner block, so they are gone
        // before SDL_DestroyRenderer runs, which would free the SDL textures under them.
        SurfacePtr art(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(art.get(), nullptr, SDL_MapRGBA(art->format, 255, 255, 255, 255));
        const auto atlas = Texture::fromSurface(sdl.get(), art.get());

        std::string fontSource = "info face=\"Bench\" size=24\ncommon lineHeight=28\npage id=0 file=\"bench.png\"\n";
        // Printable ASCII, sixteen characters to a row from y 128 down: 'A' is 65, so x = 1 * 16 =
        // 16 and y = 128 + 4 * 16 = 192.
        for (int c = 32; c < 127; ++c)
            fontSource += "char id=" + std::to_string(c) + " x=" + std::to_string((c % 16) * 16) + " y=" +
                          std::to_string(128 + (c / 16) * 16) + " width=14 height=20 xadvance=15 page=0\n";
        const auto font = BitmapFont::parse(fontSource).font;
        font->setPageTexture(0, atlas);

        auto stage = std::make_shared<Stage>(480, 800, 0x202020);
        // One container per kind of item, not per tile, so like items follow one another.
        auto quads = stage->addChild(std::make_shared<Container>());
        auto images = stage->addChild(std::make_shared<Container>());
        auto texts = stage->addChild(std::make_shared<Container>());
        const auto glyph = atlas->subTexture({16, 0, 40, 40});
        const auto mark = atlas->subTexture({64, 0, 12, 12});
        for (int i = 0; i < 150; ++i) {
            // Ten columns and fifteen rows, 46 apart: tile 149 is column 9, row 14, at (424, 704),
            // and its 44-pixel square ends inside the 480x800 stage.
            const float x = static_cast<float>(i % 10) * 46.0f + 10.0f;
            const float y = static_cast<float>(i / 10) * 46.0f + 60.0f;
            quads->addChild(std::make_shared<Quad>(44, 44, 0x3366CC))->setPosition(x, y);
            images->addChild(std::make_shared<Image>(glyph))->setPosition(x + 2, y + 2);
            images->addChild(std::make_shared<Image>(mark))->setPosition(x + 30, y + 30);
        }
        for (int i = 0; i < 20; ++i) {
            auto field = texts->addChild(std::make_shared<TextField>(220, 30, "SCORE 1234", "", 20, 0xFFFFFF));
            field->setFont(font);
            // Two columns of ten rows: field 19 lands at (240, 770) and ends at the stage's lower
            // edge.
            field->setPosition(static_cast<float>(i % 2) * 240.0f, static_cast<float>(i / 2) * 30.0f + 500.0f);
        }

        Renderer renderer(sdl.get());
        // Cut from the same atlas page as the glyphs, so solid quads and images can share a
        // texture.
        renderer.setWhiteTexture(atlas->subTexture({0, 0, 4, 4}));
        for (auto _ : state) {
            renderer.render(*stage);
            benchmark::DoNotOptimize(surface->pixels);
        }
        // Read once after the loop, as the scene is the same in each frame.
        state.counters["drawCalls"] = renderer.drawCalls();
    }
}

} // namespace

BENCHMARK(BM_RenderBoardFrame)->Unit(benchmark::kMillisecond);
