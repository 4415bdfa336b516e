// A page that shows every palette side by side, two to a page of its strip: the logo, five tiles
// and two panels in each palette's colours.
#pragma once

#include "game/gui/pages/generic/StockPage.hpp"

#include <memory>
#include <vector>

namespace glimmet {

class PagePaletteDemo : public StockPage {
public:
    static constexpr int TILES = 5;
    static constexpr float TILE_STEP = 1.1f;
    static constexpr float PANEL_HEIGHT = 1.2f;
    static constexpr float GAP = 0.2f;

    // The left edge of palette i's column, and the column's width.
    static float columnLeft(int index, float stageWidth, float tileSize);
    static float columnWidth(float stageWidth, float tileSize);

    PagePaletteDemo(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    // Everything drawn for a palette, in order: logo, tiles, panels.
    const std::vector<std::vector<std::shared_ptr<ViewItem>>>& blocks() const { return m_blocks; }

private:
    void addPalette(int index, float top);

    std::vector<std::vector<std::shared_ptr<ViewItem>>> m_blocks;
};

} // namespace glimmet
