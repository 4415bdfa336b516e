// One entry of the home menu: a coloured square with an icon above its label, tapped to open a page.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>

namespace glimmet {

class QuickImage;
class QuickQuad;
class QuickText;

class MenuItem : public ViewItem {
public:
    static constexpr double FADE_TIME = 0.7;

    // Settings: page (the page id a tap opens), label (the text shown), icon (an icon name; -1 or
    // an unknown name for none), colour (palette index of the block, 0), width and height (240 x 40),
    // delay (0, before the fade-in), layers (block to "quads", icon to "graphics", label to "text",
    // touch area to "interface"; without them the parts stay inside the item).
    MenuItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setAlpha(float value) override;
    void click(const engine::Touch* touch = nullptr) override;
    void paletteChanged(const nlohmann::json& palette) override;

    std::shared_ptr<QuickQuad> block() const { return m_block; }
    std::shared_ptr<QuickImage> icon() const { return m_icon; }
    std::shared_ptr<QuickText> label() const { return m_label; }

private:
    void layout();

    std::shared_ptr<QuickQuad> m_block;
    std::shared_ptr<QuickImage> m_icon;
    std::shared_ptr<QuickText> m_label;
};

} // namespace glimmet
