// PagePaletteDemo: each palette's column built from the toolkit's logo, tiles and panels, all tied to
// that palette rather than the current one, and moved by the page's strip.
#include "game/gui/pages/options/PagePaletteDemo.hpp"

#include "game/Assets.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/gui/pages/generic/Logo.hpp"
#include "game/gui/pages/generic/Panel.hpp"
#include "game/gui/pages/generic/Tile.hpp"

#include <cmath>

namespace glimmet {

// Lays out one sample column per palette and hands each sample its palette's index, so the columns
// keep their own colours side by side. init() sizes the drag strip from the palette count and
// calls addPalette() in index order. addPalette() takes its place from columnLeft() and
// columnWidth(), then stacks logo, tiles and panels downwards with a running y. Each item goes to
// a display layer, to the strip when there is one, and to m_blocks.
float PagePaletteDemo::columnWidth(float stageWidth, float tileSize)
{
    return std::round((stageWidth - 3 * tileSize) / 2);
}

float PagePaletteDemo::columnLeft(int index, float stageWidth, float tileSize)
{
    // Odd indexes take the right-hand column, and index / 2 is the page. With a stage of 1000 and
    // a tile of 50 a column is 425 wide, so index 3 starts at 50 + 475 + 1000 = 1525.
    return tileSize + static_cast<float>(index % 2) * (columnWidth(stageWidth, tileSize) + tileSize) +
           static_cast<float>(index / 2) * stageWidth;
}

PagePaletteDemo::PagePaletteDemo(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, withKeys(given, {{"music", "options"}}))
{
}

void PagePaletteDemo::init()
{
    const int count = static_cast<int>(services().palettes->getPalettes().size());
    // Rounds up so that an odd last palette gets a page too: 5 palettes need 3 pages. With no
    // palettes the strip still has one page.
    addDraglist(std::max(1, (count + 1) / 2));
    for (int i = 0; i < count; ++i)
        addPalette(i, borderY);
    // One or two palettes fit on the first page, so the strip is activated only from three on.
    if (auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList); strip && count > 2)
        strip->activate(0.6, (count + 1) / 2);
}

void PagePaletteDemo::addPalette(int index, float top)
{
    const float t = static_cast<float>(Helper::tileSize());
    const float stageWidth = Record::real(config, "width", static_cast<float>(services().stageWidth));
    const float left = columnLeft(index, stageWidth, t);
    const float width = columnWidth(stageWidth, t);
    const float gap = std::round(GAP * t);
    auto strip = std::dynamic_pointer_cast<DraggableClip>(dragList);
    std::vector<std::shared_ptr<ViewItem>> block;
    auto place = [&](const std::shared_ptr<ViewItem>& item, const std::string& layer) {
        (*layers)[layer]->addChild(item);
        if (strip)
            strip->addItem(item);
        block.push_back(item);
    };

    auto logo = std::make_shared<Logo>(left, top, nlohmann::json{{"colour1", services().palettes->rgb(0, index)},
                                                                 {"colour2", services().palettes->rgb(1, index)}});
    place(logo, "graphics");
    float y = top + logo->height() + gap;

    // Tiles a to e show colours 0 to 4. The step is rounded: a tile of 50 gives 55, which leaves 5
    // between neighbours.
    for (int k = 0; k < TILES; ++k)
        place(std::make_shared<Tile>(left + static_cast<float>(k) * std::round(TILE_STEP * t), y,
                                     nlohmann::json{{"letter", Assets::glyphFor(std::string(1, static_cast<char>('a' + k)))},
                                                    {"colour", k},
                                                    {"palette", index}}),
              "quads");
    y += t + gap;

    const float height = std::round(PANEL_HEIGHT * t);
    // Both panels use colour 0 of the same palette; only the second flips its title colours.
    for (int p = 0; p < 2; ++p) {
        place(std::make_shared<Panel>(left, y, nlohmann::json{{"layers", layersId()},
                                                             {"width", width},
                                                             {"height", height},
                                                             {"palette", index},
                                                             {"colour", 0},
                                                             // The full-size title runs into the subtitle in a panel this low.
                                                             {"titleStyle", "title-small"},
                                                             {"title", "PALETTE " + std::to_string(index + 1)},
                                                             {"titleTwo", "THIS IS A SUBTITLE"},
                                                             {"flipTitleColours", p == 1},
                                                             {"useMaskedLayers", false}}),
              "items");
        y += height + gap;
    }
    // init() adds palettes in index order, so m_blocks[i] belongs to palette i.
    m_blocks.push_back(std::move(block));
}

void PagePaletteDemo::destroy()
{
    m_blocks.clear();
    StockPage::destroy();
}

} // namespace glimmet
