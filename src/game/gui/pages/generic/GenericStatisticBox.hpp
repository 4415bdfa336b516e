// The one-line panel row of a value in small tiles and its label, with the wordings of game
// settings and story goals.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class QuickQuad;
class QuickText;
class Tile;

class GenericStatisticBox : public ViewItem {
public:
    // Settings: value ("100": one half-size tile per character, or "icon-" + icon name for one icon
    // tile), label (""; for the types below the setting value or the goal record), labelRight (""),
    // labelMiddle (""), labelStyle ("statistic-label", of style group "generic"), type ("standard",
    // "setting-" + setting name, or "goal"), colour (0), colours (per-character palette indices), multipliers (per-character, 1 by default),
    // layout ("left" or "right"), border (true), width (100), height (50), delay (0), layers (tiles
    // and lines to "quads", texts to "text"; a missing layer keeps its parts inside the box).
    GenericStatisticBox(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setY(float value) override;
    void setAlpha(float value) override;
    void paletteChanged(const nlohmann::json& palette) override;

    // "game-settings-" + name with XXX replaced by the on/off text (true, false, 1, 0) or the value.
    static std::string settingWording(const std::string& name, const nlohmann::json& value);
    // The upper-case wording of a goal record from the text family "game-level-goal-".
    static std::string goalWording(const nlohmann::json& goal);
    // The characters of a UTF-8 text, one tile each; a broken sequence counts byte by byte.
    static std::vector<std::string> characters(const std::string& text);

    const std::vector<std::shared_ptr<Tile>>& tiles() const { return m_tiles; }
    std::shared_ptr<QuickText> label() const { return m_label; }
    std::shared_ptr<QuickText> labelRight() const { return m_labelRight; }
    std::shared_ptr<QuickText> labelMiddle() const { return m_labelMiddle; }
    std::shared_ptr<QuickQuad> lineRight() const { return m_border.right; }
    std::shared_ptr<QuickQuad> lineBottom() const { return m_border.bottom; }

    static constexpr float BORDER_ALPHA = 0.5f;
    struct Border {
        std::shared_ptr<QuickQuad> right;
        std::shared_ptr<QuickQuad> bottom;
        bool holds(const engine::DisplayObject& part) const;
    };
    // The 1-pixel lines in the style's border grey along the right and bottom edges of a row's box,
    // put into layer; they are drawn at BORDER_ALPHA of the row's opacity.
    static Border makeBorder(engine::Container& layer, float left, float top, float width, float height);

private:
    std::vector<std::shared_ptr<engine::DisplayObject>> parts() const;
    std::shared_ptr<QuickText> makeText(float x, float width, const std::string& text, const std::string& style);
    void makeTiles(float left, float top);
    std::uint32_t textColour() const;

    std::vector<std::shared_ptr<Tile>> m_tiles;
    std::shared_ptr<QuickText> m_label;
    std::shared_ptr<QuickText> m_labelRight;
    std::shared_ptr<QuickText> m_labelMiddle;
    Border m_border;
};

} // namespace glimmet
