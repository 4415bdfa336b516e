// The line of small texts and links at the bottom of the home page, from the "footer" section.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <vector>

namespace glimmet {

class FooterItem;

class Footer : public ViewItem {
public:
    static constexpr double FADE_TIME = 0.5;
    static constexpr double FADE_STEP = 0.05;

    // Settings: width (the stage width), delay (0, before the first entry fades in), layers (the
    // page's; without "text" and "interface" layers the footer makes its own). Entries join the
    // left side from the footer's x rightwards and the right side from its right edge leftwards.
    Footer(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;

    // The entries of the footer section as records {id, align, link}, in order.
    static nlohmann::json entries();

    const std::vector<std::shared_ptr<FooterItem>>& leftItems() const { return m_left; }
    const std::vector<std::shared_ptr<FooterItem>>& rightItems() const { return m_right; }

private:
    std::vector<std::shared_ptr<FooterItem>> m_left;
    std::vector<std::shared_ptr<FooterItem>> m_right;
};

} // namespace glimmet
