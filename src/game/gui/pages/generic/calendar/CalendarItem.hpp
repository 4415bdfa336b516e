// One cell of the calendar: a weekday initial in the header row, or a day that may be picked.
#pragma once

#include "game/templates/ViewItem.hpp"

#include <memory>
#include <string>

namespace glimmet {

class QuickQuad;
class QuickText;

class CalendarItem : public ViewItem {
public:
    static constexpr double FADE_TIME = 0.7;
    static constexpr float ALPHA_NOT_CLICKABLE = 0.65f;
    static constexpr float ALPHA_NOT_ACTIVE = 0.3f;

    // Settings: value ("W", the text shown), isHeader (false), width and height (10), colour (0, a
    // palette index), margin (0, the inset of a day's background), date ("", its day key), delay
    // (0), layers (backgrounds to "quads", the label to "text", the touch area to "interface").
    CalendarItem(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    void init() override;
    void destroy() override;
    void setX(float value) override;
    void click(const engine::Touch* touch = nullptr) override;

    // Shows a day: unselects the cell, takes touches only when clickable, and fades the label and
    // background to the day's state after the delay.
    void setValue(const std::string& text, bool clickable, bool active, bool hidden, double delay);
    // Selecting announces the cell's day on the bus; setting the state the cell already has does nothing.
    void setSelected(bool selected);
    void setDate(const std::string& key);

    bool selected() const { return m_selected; }
    bool clickable() const { return m_clickable; }
    const std::string& date() const { return m_date; }

    std::shared_ptr<QuickQuad> background() const { return m_back; }
    std::shared_ptr<QuickQuad> fill() const { return m_fill; }
    std::shared_ptr<QuickText> label() const { return m_label; }

private:
    void otherPicked(CustomEvent& event);
    std::uint32_t labelColour() const;

    std::shared_ptr<QuickQuad> m_back;
    std::shared_ptr<QuickQuad> m_fill;
    std::shared_ptr<QuickText> m_label;
    std::string m_date;
    bool m_selected = false;
    bool m_clickable = false;
};

} // namespace glimmet
