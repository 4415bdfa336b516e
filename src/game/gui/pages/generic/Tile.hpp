// The visual of one letter tile: a coloured square with a glyph, a multiplier mark and a link line.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::engine {
class Tween;
}

namespace glimmet {

class QuickImage;
class QuickQuad;

class Tile : public ViewItem {
public:
    // Settings: letter (-1: no glyph), multiplier (1), showBack (true), flipColours (false),
    // iconColour (white), colour (a random index of the current palette), palette (none: follow
    // the current one), size ("half" for half a tile), colourMark (false: true adds the shape of its
    // colour index when the player has colour marks on), layers (glyph, marks and link go to "graphics").
    Tile(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setY(float value) override;
    void setAlpha(float value) override;
    void paletteChanged(const nlohmann::json& palette) override;

    // Shows another letter, multiplier and colour as a tile built anew with them would: unlinked,
    // in no cell yet, opaque, with its parts on top of their layers and no animation left running.
    // A tile that leaves the grid or the word bar comes back this way instead of being built again.
    // raised: a caller that re-skins many tiles at once collects there the parts to bring to the top of
    // the page's graphics layer, in order, and raises them in one pass (Container::raiseChildren) before
    // anything is drawn; without it each part is raised at once. at: where the tile comes back, its base
    // from then on; the parts are put there as they are skinned, instead of skinned and then moved.
    void reskin(int letter, double multiplier, int colour, Parts* raised = nullptr,
                std::optional<engine::Point> at = std::nullopt);
    // Parts that left their tiles, for any tile of the same size to show again instead of building one.
    using SpareParts = std::vector<std::shared_ptr<QuickImage>>;
    // A tile keeps its spares to itself unless it is given a list that other tiles of its size share: a grid's
    // tiles trade their multiplier badges that way, which only some of them wear at a time.
    void shareSpares(std::shared_ptr<SpareParts> spares) { m_spares = std::move(spares); }
    void switchLetterVisual(int glyph, bool animate = true);
    void toggleLetter(bool visible);
    void setPosition(int column, int row, double speed, double delay, double fadeDelay, float originX, float originY);
    // Direction codes towards the previous tile of the chain: "l", "r", "u", "d", "lu", "ld", "ru",
    // "rd"; "none" (the first tile) adds no link line.
    void linkMe(bool linked, const std::string& direction = "none");

    // What the tile shows now; its settings record keeps what it was built with.
    int letter() const { return m_glyph; }
    double multiplier() const { return m_multiplier; }
    int colourIndex() const { return m_colour; }

    int column = -1;
    int row = -1;
    std::uint32_t backColour = 0;
    float tileSize = 0;
    bool isLinked = false;

    std::shared_ptr<QuickQuad> back() const { return m_back; }
    std::shared_ptr<QuickImage> letterImage() const { return m_letter; }
    std::shared_ptr<QuickImage> linkImage() const { return m_link; }
    std::shared_ptr<QuickImage> multiplyBack() const { return m_multiplyBack; }
    std::shared_ptr<QuickImage> multiplyNumber() const { return m_multiplyNumber; }
    std::shared_ptr<QuickImage> colourMark() const { return m_colourMark; }

    struct LinkPlacement {
        int frame;
        float offsetX, offsetY; // in units of a 160-pixel tile
    };
    // The link frame and offset of a direction code; frame -1 for "none" or an unknown code.
    static LinkPlacement linkPlacement(const std::string& direction);

private:
    // The page's graphics layer, or the tile itself when the parts stay inside it.
    engine::Container& graphicsLayer();
    // Where a part stands in its layer: at the tile's position in the page's graphics layer, at 0,0
    // inside the tile.
    engine::Point originOf(const engine::DisplayObject& part) const;
    engine::Point originIn(const engine::Container& layer) const;
    // The part made, or given a new glyph when it exists, and put on top of the layer.
    void skinGlyph(std::shared_ptr<QuickImage>& part, int glyph, std::uint32_t tint, engine::Container& layer,
                   engine::Point origin, Parts* raised);
    // The marks, letter and colour mark that the settings ask for, made or re-skinned; the others go.
    void skinParts(Parts* raised = nullptr);
    void placeParts();
    void recolour();
    void removePart(std::shared_ptr<QuickImage>& part);
    // A part a re-skin no longer needs leaves its layer and waits among the spares, with no tween on
    // it: the next part the tile needs is one of them, shown anew instead of built.
    void sparePart(std::shared_ptr<QuickImage>& part);
    // The link leaves the layer but is kept for the next chain: it comes and goes with every tile a
    // player touches, and the tile's last one is as good as a new one.
    void dropLink();

    // The settings as the tile shows them, read once: a re-skin or a new glyph changes the first three.
    int m_glyph = -1;
    double m_multiplier = 1;
    int m_colour = 0;
    // A tile given a palette keeps it through palette changes; -1 there still means the current one.
    bool m_ownPalette = false;
    int m_palette = -1;
    bool m_flip = false;
    bool m_marked = false;
    std::uint32_t m_iconColour = 0xFFFFFF;

    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickImage> m_letter;
    std::shared_ptr<QuickImage> m_multiplyBack;
    std::shared_ptr<QuickImage> m_multiplyNumber;
    std::shared_ptr<QuickImage> m_link;
    std::shared_ptr<QuickImage> m_spareLink;
    std::shared_ptr<QuickImage> m_colourMark;
    // Made when the first part is spared, unless shared before.
    std::shared_ptr<SpareParts> m_spares;
    LinkPlacement m_linkPlacement{-1, 0, 0};
    // The tile's last fall, played again towards its next place. One still running when the tile
    // moves on (a word played before it landed) runs to its end under the new one, which sets the
    // place last in every step, as a tween made for every fall always did.
    std::shared_ptr<engine::Tween> m_fall;
};

} // namespace glimmet
