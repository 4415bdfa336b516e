// One tab of a panel's tab row; tabs change only when their own panel's row announces a change.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class QuickQuad;
class QuickText;

class TabItem : public ViewItem {
public:
    // Dark on the light tab grounds, darkest on the chosen one, so the chosen tab reads as active.
    static constexpr std::uint32_t TITLE_COLOUR = 0x595959;
    static constexpr std::uint32_t TITLE_COLOUR_SELECTED = 0x333333;
    static constexpr float LINE_DARK_ALPHA = 0.06f;
    static constexpr float LINE_LIGHT_ALPHA = 0.5f;

    // Settings: selected (false: when true the tab selects itself through the row's event once
    // built), id (""), title ("TAB ITEM"), owner (the owning panel's item number: tabs of
    // different owners never answer each other), width, height, layers (background and lines to
    // "quads", title to "text", touch area to "interface").
    TabItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setAlpha(float value) override;
    void click(const engine::Touch* touch = nullptr) override;

    bool selected() const { return m_selected; }

    std::shared_ptr<QuickQuad> background() const { return m_back; }
    std::shared_ptr<QuickText> title() const { return m_title; }
    std::shared_ptr<QuickQuad> lineDark() const { return m_lineDark; }
    std::shared_ptr<QuickQuad> lineLight() const { return m_lineLight; }

private:
    void tabEvent(CustomEvent& event);
    void showSelected(bool selected);

    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickQuad> m_lineDark;
    std::shared_ptr<QuickQuad> m_lineLight;
    std::shared_ptr<QuickText> m_title;
    bool m_selected = false;
};

} // namespace glimmet
