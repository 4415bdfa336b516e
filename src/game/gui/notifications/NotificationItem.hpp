// One notification banner: a shadow, a plain background and a list row with the notice's texts.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>

namespace glimmet {

class GenericListItem;
class QuickQuad;

class NotificationItem : public ViewItem {
public:
    // Settings: width (200), height (80), margin (5: the row's inset), itemInfo (the notification
    // record; its fields replace the row's defaults label "LABEL", labelSub "SUBLABEL",
    // tileLetter -1, displayNumber "", colour 0, tileColour "greyPale", sublabelColour "grey").
    // Draws into layers of its own, so the banner moves as one.
    NotificationItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    // Shows another notice at x, y as a banner built anew with it would, reusing its parts.
    void refill(float x, float y, nlohmann::json config);

    std::shared_ptr<QuickQuad> shadow() const { return m_shadow; }
    std::shared_ptr<QuickQuad> background() const { return m_background; }
    std::shared_ptr<GenericListItem> row() const { return m_row; }

private:
    void takeDefaults();
    void fill();

    std::shared_ptr<QuickQuad> m_shadow;
    std::shared_ptr<QuickQuad> m_background;
    std::shared_ptr<GenericListItem> m_row;
};

} // namespace glimmet
