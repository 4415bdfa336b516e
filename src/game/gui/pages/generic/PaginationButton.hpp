// One dot of a scrolling list's page indicator; its list decides which dot is selected.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class QuickImage;

class PaginationButton : public ViewItem {
public:
    // Settings: page (the page number it stands for, 0), selected (false), hitAreaExpand (1: the
    // touch area's size as a multiple of the dot's, centred on it), delay (0, before the fade-in),
    // colour (0: the selected dot's palette index or RGB value). Parts are the button's own children.
    PaginationButton(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void click(const engine::Touch* touch = nullptr) override;
    void paletteChanged(const nlohmann::json& palette) override;

    void setSelected(bool select, bool force = false);
    bool selected() const;

    std::shared_ptr<QuickImage> dot() const { return m_dot; }

private:
    std::shared_ptr<QuickImage> m_dot;
};

} // namespace glimmet
