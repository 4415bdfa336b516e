// CalendarItem: parts in the owner's layers, the fades of a day's state and the one selected day.
#include "game/gui/pages/generic/calendar/CalendarItem.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/PaletteHandler.hpp"
#include "game/data/Stylesheet.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"

#include <algorithm>

namespace glimmet {

namespace {

// Draws one cell from parts placed in the owner's layers and keeps its picked state in step with
// the other cells. init() makes either a plain header or a full day with background, fill, label
// and touch area. After that setDate() and setValue() reuse the day cell for another date. A pick,
// by touch or by the owner, goes through setSelected(), which announces the date; the other day
// cells hear it and unselect themselves.
constexpr std::uint32_t WHITE = 0xFFFFFF;

} // namespace

CalendarItem::CalendarItem(float x, float y, const nlohmann::json& given)
    : ViewItem(x, y, given)
{
    defineDefaults({{"value", "W"}, {"isHeader", false}, {"width", 10}, {"height", 10}, {"colour", 0},
                    {"margin", 0}, {"date", ""}, {"delay", 0}});
    m_date = Record::text(config, "date");
}

void CalendarItem::init()
{
    const float width = Record::real(config, "width", 10);
    const float height = Record::real(config, "height", 10);
    const double delay = Record::number(config, "delay");
    const bool header = Record::isTrue(config, "isHeader");
    const std::uint32_t colour = services().palettes->rgb(Record::integer(config, "colour"));
    const std::string value = Record::asText(config["value"]);

    // A header fades itself in and returns before the fill, touch area and listener are made, so
    // it can't be touched or react to picks.
    if (header) {
        m_back = std::make_shared<QuickQuad>(originX("quads"), originY("quads"),
                                             nlohmann::json{{"width", width}, {"height", height}, {"colour", colour}, {"alpha", 0}});
        layer("quads").addChild(m_back);
        m_label = std::make_shared<QuickText>(originX("text"), originY("text"), value,
                                              nlohmann::json{{"style", services().styles->styleRecord("generic", "calendar-header")},
                                                             {"width", width}, {"height", height}, {"color", WHITE}, {"alpha", 0}});
        layer("text").addChild(m_label);
        Fade::in(m_back, FADE_TIME, delay);
        Fade::in(m_label, FADE_TIME, delay);
        setX(x());
        return;
    }

    // Held to half the shorter side so the inset size can't turn negative: a 10 by 8 cell with
    // margin 6 uses 4.
    const float margin = std::clamp(Record::real(config, "margin"), 0.0f, std::min(width, height) / 2);
    const nlohmann::json inset = {{"width", width - 2 * margin}, {"height", height - 2 * margin}, {"alpha", 0}};
    m_back = std::make_shared<QuickQuad>(originX("quads") + margin, originY("quads") + margin, inset);
    layer("quads").addChild(m_back);
    m_fill = std::make_shared<QuickQuad>(originX("quads") + margin, originY("quads") + margin, inset);
    m_fill->setColour(colour);
    // The shared inset settings start at alpha 0. The fill is switched by visibility instead of a
    // fade, so it needs full alpha from the start.
    m_fill->setAlpha(1);
    m_fill->setVisible(false);
    layer("quads").addChild(m_fill);
    m_label = std::make_shared<QuickText>(originX("text"), originY("text"), value,
                                          nlohmann::json{{"style", services().styles->styleRecord("generic", "calendar")},
                                                         {"width", width}, {"height", height}, {"alpha", 0}});
    m_label->setColour(labelColour());
    layer("text").addChild(m_label);
    hit = std::make_shared<QuickQuad>(originX("interface") + margin, originY("interface") + margin, inset);
    // Reads the stored flag, so a setValue() call made before init() still decides whether the
    // cell takes touches.
    hit->setVisible(m_clickable);
    layer("interface").addChild(hit);
    addTouchEvents(hit);
    addListener(events::CALENDAR, [this](CustomEvent& event) { otherPicked(event); });
    setX(x());
}

// Selected is tested before clickable, because a picked day is usually both and its label has to
// be white on the fill. Change the flags first, then call this.
std::uint32_t CalendarItem::labelColour() const
{
    if (m_selected)
        return WHITE;
    if (m_clickable)
        return services().palettes->rgb(Record::integer(config, "colour"));
    return static_cast<std::uint32_t>(Helper::colour("greyBody"));
}

void CalendarItem::setValue(const std::string& text, bool clickable, bool active, bool hidden, double delay)
{
    // Unselecting sends no event, so reusing a cell for another month is silent. The label gets
    // its final colour further down, once m_clickable is new.
    setSelected(false);
    m_clickable = clickable;
    config["value"] = text;
    if (hit)
        hit->setVisible(clickable);
    // Before init() there is no label; the text and flag are already stored for init() to read.
    if (!m_label)
        return;
    m_label->setText(text);
    m_label->setColour(labelColour());
    // A day that can be picked gets 1, another day of the month 0.65 and a day of a neighbouring
    // month 0.3. Only the label is dimmed; the background goes to full unless the cell is hidden.
    const float shown = active ? (clickable ? 1.0f : ALPHA_NOT_CLICKABLE) : ALPHA_NOT_ACTIVE;
    Fade::retarget(m_label, hidden ? 0.0f : shown, FADE_TIME, delay);
    Fade::retarget(m_back, hidden ? 0.0f : 1.0f, FADE_TIME, delay);
}

void CalendarItem::setSelected(bool selected)
{
    // Also keeps a second press on the picked day from announcing it again.
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (m_fill)
        m_fill->setVisible(selected);
    if (m_label)
        m_label->setColour(labelColour());
    // Sent last, when the flag, fill and label already show the new state. Only selecting sends
    // it, so the unselecting it causes in other cells starts no further events.
    if (selected)
        Helper::stageEvent(events::CALENDAR, {{"method", events::method::SET}, {"date", m_date}});
}

void CalendarItem::setDate(const std::string& key)
{
    m_date = key;
    config["date"] = key;
}

void CalendarItem::click(const engine::Touch*)
{
    if (m_clickable)
        setSelected(true);
}

void CalendarItem::otherPicked(CustomEvent& event)
{
    // The picked cell hears its own announcement too and stays selected because the dates match.
    // This needs a different date in each cell, which the calendar's run of consecutive days
    // gives.
    if (event.method() == events::method::SET && Record::text(event.params, "date") != m_date)
        setSelected(false);
}

void CalendarItem::destroy()
{
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_back, m_fill, m_label, hit})
        if (part) {
            // Running fades are taken off the juggler before the part is removed and released. The
            // parts sit in the owner's layers, so each is removed by hand; a header has no fill or
            // touch area to remove.
            services().juggler.removeTweens(part);
            part->removeFromParent();
        }
    m_back.reset();
    m_fill.reset();
    m_label.reset();
    hit.reset();
    ViewItem::destroy();
}

void CalendarItem::setX(float value)
{
    // Moving the container alone does not carry parts that live in shared layers, so those are
    // gathered and moved as a group.
    engine::Container::setX(value);
    std::vector<GroupEntry> parts;
    for (const std::shared_ptr<engine::DisplayObject>& part :
         std::initializer_list<std::shared_ptr<engine::DisplayObject>>{m_back, m_fill, m_label, hit})
        if (inSharedLayer(part))
            parts.emplace_back(part);
    groupSetX(parts, value);
}

} // namespace glimmet
