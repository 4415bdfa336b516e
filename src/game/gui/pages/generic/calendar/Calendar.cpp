// Calendar: the grid built once the panel stands, a month's days laid over it, and the arrows.
#include "game/gui/pages/generic/calendar/Calendar.hpp"

#include "game/Assets.hpp"
#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/Fade.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/calendar/CalendarItem.hpp"
#include "game/gui/pages/generic/calendar/DayKey.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Builds a grid of seven weekday headers and 42 day cells once, when the panel has finished
// showing, and then relabels those same cells for each month. The constructor settles the known
// days, the month to open on and the last month allowed. Arrow presses travel as CALENDAR events
// to the listener set in init(), which calls step() and, if the target is in range, showMonth().
// Day cells announce picks under the same event name, so the method field tells the messages
// apart.
constexpr double ARROW_FADE_TIME = 0.6;
constexpr double ARROW_STAGGER = 0.05;
constexpr double HEADER_STAGGER = 0.03;
constexpr double DAY_STAGGER = 0.01;
constexpr float CELL_MARGIN = 0.03f;

// Gives each month one running number, with month counted from 0, so ranges and steps work across
// years: December 2013 is 2013 * 12 + 11 = 24167 and January 2014 is 24168.
int monthIndex(int month, int year)
{
    return year * 12 + month;
}

} // namespace

Calendar::Calendar(float x, float y, const nlohmann::json& given)
    : Panel(x, y, given)
{
    defineDefaults({{"dateList", nlohmann::json::array()}, {"gridWidth", 10}, {"gridHeight", 10}});
    // Keys are later looked up by their text. That works because parse() accepts only the form
    // that DayKey::text() writes.
    if (config["dateList"].is_array())
        for (const auto& entry : config["dateList"])
            if (entry.is_string() && DayKey::parse(entry.get<std::string>()))
                m_dates.insert(entry.get<std::string>());
    m_monthNames = configIds("months");
    const DayKey today = DayKey::utc(services().clock());
    // DayKey counts months from 1, while this class counts from 0.
    m_lastMonth = today.month - 1;
    m_lastYear = today.year;
    m_month = m_lastMonth;
    m_year = m_lastYear;
    const std::string opening = Record::text(config, "date");
    // The asked day counts only when it is in the list and its month is not after the current one;
    // otherwise the current month stays and m_opening remains empty.
    if (const auto day = DayKey::parse(opening);
        day && m_dates.contains(opening) && monthIndex(day->month - 1, day->year) <= monthIndex(m_lastMonth, m_lastYear)) {
        m_opening = opening;
        m_month = day->month - 1;
        m_year = day->year;
    }
    config["title"] = monthTitle(m_month, m_year);
    config["titleStyle"] = "title-small";
    config["smallButtons"] = true;
    config["useMaskedLayers"] = false;
}

std::string Calendar::monthTitle(int month, int year) const
{
    // A negative month turns into a huge index here, so the one size check covers both ends.
    const auto index = static_cast<std::size_t>(month);
    const std::string name = index < m_monthNames.size() ? m_monthNames[index] : std::string();
    return Helper::toUpper(name + " " + std::to_string(year));
}

void Calendar::init()
{
    Panel::init();
    addListener(events::CALENDAR, [this](CustomEvent& event) {
        if (event.method() == events::method::MONTH_BACK)
            step(-1);
        else if (event.method() == events::method::MONTH_NEXT)
            step(1);
    });
}

void Calendar::showHideComplete(bool show)
{
    Panel::showHideComplete(show);
    // An empty m_days marks the first showing. Later showings keep the grid and the month the
    // player had reached.
    if (show && m_days.empty()) {
        buildGrid();
        showMonth(m_month, m_year);
    }
}

void Calendar::buildGrid()
{
    const float t = static_cast<float>(Helper::tileSize());
    const float cellWidth = Record::real(config, "gridWidth", 10);
    const float cellHeight = Record::real(config, "gridHeight", 10);
    const float left = std::round((panelWidth() - COLUMNS * cellWidth) / 2);
    // Seven rows, header included, are centred in the height left below the panel's top, with one
    // tile kept free. With height 140, cells of 10, a top of 20 and a tile of 10, this gives (140
    // - 70 - 20 - 10) / 2 = 20.
    const float top = std::round((panelHeight() - (DAY_ROWS + 1) * cellHeight - topHeight() - t) / 2);
    const int colour = Record::integer(config, "colour");
    // At least one unit, since a small tile would round to none: a tile of 10 gives 0.3, which
    // becomes 0.
    const float margin = std::max(1.0f, std::round(CELL_MARGIN * t));
    const auto dayNames = configIds("days");
    const auto place = [&](int column, int row, nlohmann::json settings) {
        settings["layers"] = layersId();
        settings["width"] = cellWidth;
        settings["height"] = cellHeight;
        settings["colour"] = colour;
        auto cell = std::make_shared<CalendarItem>(baseX + left + static_cast<float>(column) * cellWidth,
                                                   baseY + topHeight() + top + static_cast<float>(row) * cellHeight, settings);
        addChild(cell);
        carry(cell);
        return cell;
    };
    for (int column = 0; column < COLUMNS; ++column) {
        const auto index = static_cast<std::size_t>(column);
        const std::string initial = index < dayNames.size() ? Helper::toUpper(dayNames[index].substr(0, 1)) : std::string();
        m_headers.push_back(place(column, 0, {{"value", initial}, {"isHeader", true}, {"delay", HEADER_STAGGER * column}}));
    }
    // Row 0 belongs to the headers, so days start at row 1: i = 9 lands in column 2, row 2. The
    // cells stay blank until showMonth() fills them.
    for (int i = 0; i < COLUMNS * DAY_ROWS; ++i)
        m_days.push_back(place(i % COLUMNS, 1 + i / COLUMNS, {{"value", ""}, {"margin", margin}}));
    setX(x());
}

// Takes month from 0 to 11 and does no range check itself; step() does that for the arrows.
void Calendar::showMonth(int month, int year)
{
    m_month = month;
    m_year = year;
    if (const auto text = title())
        text->setText(monthTitle(month, year));

    const DayKey first{year, month + 1, 1};
    // Number of cells before the 1st, with Sunday as the first column. January 2013 began on a
    // Tuesday, so lead is 2 and cell 0 shows 30 December. At most 6 + 31 = 37 cells are needed,
    // which the 42 cover.
    const int lead = first.weekday();
    const int length = DayKey::daysInMonth(year, month + 1);
    std::shared_ptr<CalendarItem> picked;
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const int offset = static_cast<int>(i) - lead;
        // Offset of the first cell in this row. Once it reaches the month's length the whole row
        // lies in the next month and is hidden. With lead 2 and 31 days, cell 33 has row start 26
        // and shows faintly, while cell 35 has 33 and is hidden.
        const int rowStart = static_cast<int>(i) / COLUMNS * COLUMNS - lead;
        const DayKey day = first.plusDays(offset);
        const auto& cell = m_days[i];
        const double delay = DAY_STAGGER * static_cast<double>(i);
        // The date goes in before any selection, because selecting announces it.
        cell->setDate(day.text());
        if (offset < 0 || offset >= length) {
            cell->setValue(std::to_string(day.day), false, false, rowStart >= length, delay);
        } else {
            const bool clickable = m_dates.contains(day.text());
            cell->setValue(std::to_string(day.day), clickable, true, false, delay);
            // Later days replace earlier ones until the opening day is found, which then stays.
            // With days 3, 12 and 20 and an opening on 12, 12 wins; with no opening day, 20 does.
            if (clickable && (!picked || picked->date() != m_opening))
                picked = cell;
        }
    }
    m_opening.clear();
    // Selected after the loop, so one pick is announced and every cell already holds its new date
    // when it hears it. A month without listed days sends RESET instead.
    if (picked)
        picked->setSelected(true);
    else
        Helper::stageEvent(events::CALENDAR, {{"method", events::method::RESET}});

    // The arrows must exist before the lines below, as both getters return null without buttons.
    if (buttons().empty())
        addArrows();
    const bool backEnabled = (month == 0 ? year - 1 : year) >= FIRST_YEAR;
    const bool nextEnabled = monthIndex(month, year) + 1 <= monthIndex(m_lastMonth, m_lastYear);
    backButton()->setEnabled(backEnabled);
    nextButton()->setEnabled(nextEnabled);
}

void Calendar::addArrows()
{
    const int colour = Record::integer(config, "colour");
    const auto arrow = [&](const char* icon, const char* method) {
        return nlohmann::json{{"icon", Assets::iconFor(icon)}, {"label", ""}, {"colour", colour},
                              {"event", events::CALENDAR}, {"actions", {{"method", method}}}};
    };
    // Back goes first and next second; backButton() and nextButton() find them by that position.
    addButtonRecord(arrow("back", events::method::MONTH_BACK));
    auto next = arrow("next", events::method::MONTH_NEXT);
    next["iconAlign"] = "right";
    addButtonRecord(next);
    addButtons(0);
    for (std::size_t i = 0; i < buttons().size(); ++i)
        Fade::in(buttons()[i], ARROW_FADE_TIME, ARROW_STAGGER * static_cast<double>(i));
}

void Calendar::step(int months)
{
    const int target = monthIndex(m_month, m_year) + months;
    // The arrows keep to this range; an announcement from elsewhere must too.
    if (m_days.empty() || target < monthIndex(0, FIRST_YEAR) || target > monthIndex(m_lastMonth, m_lastYear))
        return;
    // The range check above keeps target positive, so remainder and quotient give the month and
    // year directly: 24168 becomes month 0 of 2014.
    showMonth(target % 12, target / 12);
}

std::shared_ptr<GenericButton> Calendar::backButton() const
{
    return buttons().empty() ? nullptr : buttons().front();
}

std::shared_ptr<GenericButton> Calendar::nextButton() const
{
    return buttons().size() < 2 ? nullptr : buttons()[1];
}

void Calendar::destroy()
{
    // The two vectors hold their own references to the cells, so they are emptied as well.
    Panel::destroy();
    m_headers.clear();
    m_days.clear();
}

} // namespace glimmet
