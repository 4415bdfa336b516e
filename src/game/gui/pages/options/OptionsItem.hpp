// One row of the options page: a half tile with a glyph and a title, tapped to flip a setting,
// pick a language or open a link.
#pragma once

#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/templates/ViewItem.hpp"

#include <memory>
#include <vector>

namespace glimmet {

class QuickQuad;
class QuickText;
class Tile;

class OptionsItem : public ViewItem, public SimulatedClickTarget {
public:
    static constexpr double FADE_TIME = 0.7;
    static constexpr int RADIO_GLYPH = 51;
    static constexpr float TITLE_INDENT = 0.61f;

    // Settings: selected (false), letter (-1: the tile's glyph), colour (0: palette index of tile and
    // title), type ("toggle", "language", "palette" or a link kind; "link"), title, link (the address
    // a "link" row opens), canClick (true; false leaves taps to the strip holding the row), flip
    // (tile at the right end), cookieID (profile field of a toggle), id (language of a language row),
    // width, height, delay. The parts are the row's own children.
    OptionsItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setAlpha(float value) override;
    void click(const engine::Touch* touch = nullptr) override;
    void simulatedClick(const engine::Touch* touch) override { click(touch); }
    void paletteChanged(const nlohmann::json& palette) override;

    bool selected() const { return config["selected"] == true; }
    // Shows or hides the mark: the glyph of the row's first tile.
    void setSelected(bool selected);

    const std::vector<std::shared_ptr<Tile>>& tiles() const { return m_tiles; }
    std::shared_ptr<QuickText> title() const { return m_title; }

protected:
    // The tiles of the row; a palette row makes one per colour of its palette.
    virtual void addTiles();
    void addTile(float x, const nlohmann::json& settings);
    // Whether the mark shows only while the row is selected.
    bool hasMark() const;

private:
    void toggle();

    std::vector<std::shared_ptr<Tile>> m_tiles;
    std::shared_ptr<QuickQuad> m_lineRight;
    std::shared_ptr<QuickQuad> m_lineBottom;
    std::shared_ptr<QuickText> m_title;
};

} // namespace glimmet
