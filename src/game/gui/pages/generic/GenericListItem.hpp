// The list row of statistics, awards, challenges and results: a big tile, a label, a row of small
// tiles, a second line, a right-hand label, a share button and separator lines.
#pragma once

#include "game/gui/pages/generic/DraggableClip.hpp"
#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class GenericButton;
class QuickImage;
class QuickQuad;
class QuickText;
class Tile;

class GenericListItem : public ViewItem, public SimulatedClickTarget {
public:
    // Settings: width, height, layers (lines and tiles to "quads", graphics to "graphics", texts to
    // "text", the share button to "interface"; a missing layer keeps its parts inside the row);
    // label ("Item"), labelRight (""), labelSub (""), sublabelColour (the label's), displayNumber
    // ("": shown as small tiles, at most 10 characters or 7 and "..."), colours and multipliers (one per character),
    // colour (3), tileLetter (-1), tileColour (colour), hasBigTile (true), bigTileSize ("normal" or
    // "half"), bigTileAlign ("left" or "right"), bigTileShowBack (true), bigTileIconColour
    // (0xFFFFFF), bigTileOffsetY (0), border (true), shareData (absent: no share button), graphic,
    // graphicColour, graphicPalette (absent), delay (0.5), speed (0.8).
    GenericListItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    // Shows other settings at x, y as a row built anew with them would, reusing its tiles and texts.
    void refill(float x, float y, nlohmann::json config);
    void setX(float value) override;
    // Hands a tap from the drag list to the row's click hook.
    void simulatedClick(const engine::Touch* touch) override;

    // The characters shown as small tiles: the text cut to 7 characters and "..." past 10.
    static std::vector<std::string> numberCharacters(const std::string& text);

    std::shared_ptr<Tile> bigTile() const { return m_bigTile; }
    const std::vector<std::shared_ptr<Tile>>& numberTiles() const { return m_numberTiles; }
    std::shared_ptr<QuickText> label() const { return m_label; }
    std::shared_ptr<QuickText> labelRight() const { return m_labelRight; }
    std::shared_ptr<QuickText> labelSub() const { return m_labelSub; }
    std::shared_ptr<GenericButton> shareButton() const { return m_share; }
    std::shared_ptr<QuickQuad> lineRight() const { return m_lineRight; }
    std::shared_ptr<QuickQuad> lineBottom() const { return m_lineBottom; }
    const std::vector<std::shared_ptr<QuickImage>>& graphics() const { return m_graphics; }

private:
    void takeDefaults();
    // Builds the parts the settings ask for, re-filling those already there; drops the others.
    void fill();
    std::vector<std::shared_ptr<engine::DisplayObject>> parts() const;
    // Shows again the spare pictures of its frames, building only those it has none of.
    void makeGraphic(float tileX, float tileY, float tileWidth, double delay);

    std::shared_ptr<QuickQuad> m_lineRight;
    std::shared_ptr<QuickQuad> m_lineBottom;
    std::shared_ptr<Tile> m_bigTile;
    std::vector<std::shared_ptr<Tile>> m_numberTiles;
    // Number tiles a shorter text left over, kept off the stage for a longer one.
    std::vector<std::shared_ptr<Tile>> m_spareTiles;
    // The big tile of a row that has none now, kept off the stage for one that has one again.
    std::shared_ptr<Tile> m_spareBigTile;
    std::shared_ptr<QuickText> m_label;
    std::shared_ptr<QuickText> m_labelRight;
    std::shared_ptr<QuickText> m_labelSub;
    std::shared_ptr<GenericButton> m_share;
    std::vector<std::shared_ptr<QuickImage>> m_graphics;
    // Pictures a fill showed, off the stage once a fill shows them no more, for one that shows them again.
    std::vector<std::shared_ptr<QuickImage>> m_spareGraphics;
};

} // namespace glimmet
