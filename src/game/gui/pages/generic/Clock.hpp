// The countdown of a tournament's time left: an icon tile and HH:MM:SS in half-size tiles, which
// announces on the bus when a warning count and when zero are reached.
#pragma once

#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/templates/ViewItem.hpp"

#include <array>
#include <memory>
#include <string>

namespace glimmet::engine {
class RepeatingTimer;
}

namespace glimmet {

class QuickText;
class Tile;

class Clock : public ViewItem {
public:
    // Settings: seconds (the count; a negative or unreadable one is 0), warning (the count at which
    // "clockEvent" "warning" is sent; -1 for none), colour (palette index, 4), width (100), height
    // (50), layers (tiles and lines to "quads", separators to "text").
    Clock(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void setY(float value) override;
    void setAlpha(float value) override;
    void paletteChanged(const nlohmann::json& palette) override;

    long long count() const { return m_count; }
    // HH:MM:SS of a count; 100 hours or more show the first two digits of the hours.
    static std::string digitsOf(long long count);

    const std::array<std::shared_ptr<Tile>, 6>& digits() const { return m_digits; }
    std::shared_ptr<Tile> icon() const { return m_icon; }

private:
    std::vector<std::shared_ptr<engine::DisplayObject>> parts() const;
    void tick();
    void show();

    long long m_count = 0;
    long long m_warning = -1;
    std::shared_ptr<engine::RepeatingTimer> m_ticker;
    std::shared_ptr<Tile> m_icon;
    std::array<std::shared_ptr<Tile>, 6> m_digits;
    std::array<std::shared_ptr<QuickText>, 2> m_separators;
    GenericStatisticBox::Border m_border;
};

} // namespace glimmet
