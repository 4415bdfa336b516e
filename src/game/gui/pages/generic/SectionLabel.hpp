// A coloured block with a centred label and an optional icon: section headings, and with a touch
// area added by its owner, the home menu's entries.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class QuickImage;
class QuickQuad;
class QuickText;

class SectionLabel : public ViewItem {
public:
    // Settings: label ("Test"), delay (0), width (240), height (40), colour (0: palette index of the
    // block), hasShadow (false), icon (-1: none, else an icon name), layers (shadow and block to
    // "quads", icon to "graphics", label to "text"; a missing layer keeps its parts inside).
    SectionLabel(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setAlpha(float value) override;
    void paletteChanged(const nlohmann::json& palette) override;

    std::shared_ptr<QuickQuad> shadow() const { return m_shadow; }
    std::shared_ptr<QuickQuad> block() const { return m_block; }
    std::shared_ptr<QuickImage> icon() const { return m_icon; }
    std::shared_ptr<QuickText> label() const { return m_label; }

    static constexpr double FADE_TIME = 0.7;
    static constexpr float ICON_GAP = 0.02f;

private:
    float shadowDistance() const;

    std::shared_ptr<QuickQuad> m_shadow;
    std::shared_ptr<QuickQuad> m_block;
    std::shared_ptr<QuickImage> m_icon;
    std::shared_ptr<QuickText> m_label;
};

} // namespace glimmet
