// libFuzzer entry point: arbitrary bytes as a file from an artist's tools: a BMFont (text or XML
// form) read, its pages cut from a sheet and a text laid out with it, or a texture atlas read and
// its regions cut from a sheet.
#include "engine/assets/TextureAtlas.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/BitmapFont.hpp"

#include <SDL.h>
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace glimmet::engine;

// A sheet to cut from, made once and kept for the whole run: a software renderer needs no video driver.
std::shared_ptr<Texture> sheet()
{
    static SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    static SDL_Renderer* const renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    static const auto made = std::make_shared<Texture>(std::shared_ptr<SDL_Texture>(
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256) : nullptr,
        [](SDL_Texture*) {}));
    return made;
}

void layOut(const BitmapFont& font)
{
    const std::vector<TextRun> runs = {{"Glimmet 1,250 x3\n", 0xFFFFFF}, {"WÖRT élan — ünd ☃ wrapped words", 0x102030}};
    for (const bool autoScale : {false, true}) {
        TextLayoutOptions options;
        options.width = 120.0f;
        options.height = 40.0f;
        options.autoScale = autoScale;
        font.layout(runs, options);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto read = BitmapFont::parse(text); read.font) {
        for (int page = 0; page < static_cast<int>(read.font->pageFiles().size()) && page < 4; ++page)
            read.font->setPageTexture(page, sheet());
        layOut(*read.font);
    }
    pugi::xml_document document;
    if (document.load_buffer(data, size) && TextureAtlas::isAtlas(document))
        if (const auto atlas = TextureAtlas::parse(document))
            atlas->createTextures(sheet());
    return 0;
}
