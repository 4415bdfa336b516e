// The loading screen's logos as frames of its sheet: the same letters as the game's own logo.
#include "game/preloader/PreloaderArt.hpp"

#include "engine/classic/ClassicBitmap.hpp"
#include "game/display/GenericItem.hpp"
#include "game/preloader/PreloaderSheetData.hpp"

namespace glimmet {

void PreloaderArt::registerSkins()
{
    GenericItem::registerSkin("MakerLogo", [] { return makerLogo(); });
    GenericItem::registerSkin("GameLogoLeft", [] { return bitmap("logo-left"); });
    GenericItem::registerSkin("GameLogoRight", [] { return bitmap("logo-right"); });
    GenericItem::registerSkin("GameLogoPart", [] { return bitmap("logo-part"); });
}

std::shared_ptr<const engine::ClassicSheet> PreloaderArt::sheet()
{
    // Plain pixels, no texture: it may outlive the renderer, which uploads it while it is drawn.
    // Held weakly: its 2 MB of pixels go with the loading screen instead of staying for the whole
    // game, and a loading screen shown again decodes them again.
    static std::weak_ptr<const engine::ClassicSheet> shared;
    if (auto alive = shared.lock())
        return alive;
    auto decoded = [] {
        namespace data = preloader_sheet;
        std::map<std::string, engine::ClassicRect> frames;
        for (std::size_t i = 0; i < data::FRAME_COUNT; ++i) {
            const auto& f = data::FRAMES[i];
            frames[f.name] = {f.x, f.y, f.width, f.height};
        }
        std::vector<engine::ClassicFont> fonts;
        for (std::size_t i = 0; i < data::FONT_COUNT; ++i) {
            engine::ClassicFont font{data::FONTS[i].size, data::FONTS[i].lineHeight, {}};
            for (std::size_t g = 0; g < data::GLYPH_COUNT; ++g) {
                const auto& glyph = data::GLYPHS[g];
                if (glyph.size == font.size)
                    font.glyphs[static_cast<char>(glyph.code)] = {{glyph.x, glyph.y, glyph.width, glyph.height},
                                                                  glyph.xOffset, glyph.yOffset, glyph.advance};
            }
            fonts.push_back(std::move(font));
        }
        return std::make_shared<const engine::ClassicSheet>(data::PNG, data::PNG_SIZE, std::move(frames), std::move(fonts));
    }();
    shared = decoded;
    return decoded;
}

std::shared_ptr<engine::ClassicObject> PreloaderArt::bitmap(const std::string& frame)
{
    auto picture = std::make_shared<engine::ClassicBitmap>(sheet(), frame);
    picture->scaleX = picture->scaleY = 1.0f / static_cast<float>(preloader_sheet::PIXELS_PER_UNIT);
    return picture;
}

std::shared_ptr<engine::ClassicObject> PreloaderArt::makerLogo()
{
    auto logo = std::make_shared<engine::ClassicObject>();
    auto back = bitmap("maker-back");
    back->name = "back";
    logo->addChild(back);

    auto front = std::make_shared<engine::ClassicObject>();
    front->name = "front";
    front->addChild(bitmap("maker-front"));
    auto name = bitmap("maker-name");
    const auto disc = back->bounds();
    name->x = disc.x + (disc.width - name->bounds().width) / 2;
    name->y = disc.y + disc.height + 4;
    front->addChild(name);
    logo->addChild(front);
    return logo;
}

} // namespace glimmet
