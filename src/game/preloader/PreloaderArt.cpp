// Vector art of the preloader: the maker's mark and the game's logo as tile mosaics.
#include "game/preloader/PreloaderArt.hpp"

#include "engine/classic/ClassicShape.hpp"
#include "engine/classic/ClassicText.hpp"
#include "engine/classic/PixelFont.hpp"
#include "game/display/GenericItem.hpp"

namespace glimmet {

void PreloaderArt::registerSkins()
{
    GenericItem::registerSkin("MakerLogo", [] { return makerLogo(); });
    GenericItem::registerSkin("GameLogoLeft", [] { return logoWord("GLIM"); });
    GenericItem::registerSkin("GameLogoRight", [] { return logoWord("MET"); });
    GenericItem::registerSkin("GameLogoPart", [] { return logoPart(); });
}

std::shared_ptr<engine::ClassicObject> PreloaderArt::makerLogo()
{
    auto logo = std::make_shared<engine::ClassicObject>();
    auto back = std::make_shared<engine::ClassicShape>();
    back->name = "back";
    back->fillCircle(24, 24, 24, 0xFFFFFF);
    logo->addChild(back);

    auto front = std::make_shared<engine::ClassicObject>();
    front->name = "front";
    auto bird = std::make_shared<engine::ClassicShape>();
    // A kestrel in flight: two swept wings, a body and a tail, inside the disc.
    bird->fillPolygon({{8, 22}, {22, 19}, {24, 24}, {12, 27}}, 0xFFFFFF);
    bird->fillPolygon({{40, 16}, {26, 20}, {24, 24}, {34, 24}}, 0xFFFFFF);
    bird->fillPolygon({{21, 21}, {28, 20}, {30, 25}, {23, 28}}, 0xFFFFFF);
    bird->fillPolygon({{23, 28}, {26, 27}, {27, 36}, {22, 36}}, 0xFFFFFF);
    bird->fillCircle(29, 20, 2.5f, 0xFFFFFF);
    front->addChild(bird);
    auto name = std::make_shared<engine::ClassicText>(1.2f);
    name->setText("OSTREL", 0xFFFFFF);
    name->x = 24 - name->textWidth() / 2;
    name->y = 54;
    front->addChild(name);
    logo->addChild(front);
    return logo;
}

std::shared_ptr<engine::ClassicObject> PreloaderArt::logoWord(const std::string& word)
{
    auto shape = std::make_shared<engine::ClassicShape>();
    float penX = 0;
    for (char c : word) {
        const auto rows = engine::PixelFont::glyph(c);
        for (int row = 0; row < engine::PixelFont::ROWS; ++row)
            for (int column = 0; column < engine::PixelFont::COLUMNS; ++column)
                if (rows[static_cast<std::size_t>(row)] & (0x10 >> column))
                    shape->fillRect(penX + static_cast<float>(column) * CELL, static_cast<float>(row) * CELL, CELL_FILL,
                                    CELL_FILL, 0xFFFFFF);
        penX += engine::PixelFont::ADVANCE * CELL;
    }
    return shape;
}

std::shared_ptr<engine::ClassicObject> PreloaderArt::logoPart()
{
    auto shape = std::make_shared<engine::ClassicShape>();
    shape->fillRect(0, 0, CELL_FILL * 2, CELL_FILL * 2, 0xFFFFFF);
    return shape;
}

} // namespace glimmet
