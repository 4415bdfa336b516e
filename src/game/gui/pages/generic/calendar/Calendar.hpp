// The month calendar of the tournament scores page: days with tournaments can be picked, the
// latest of the shown month is picked by itself (or, at first, the day it was asked to open on),
// and arrows step from January 2013 to this month.
#pragma once

#include "game/gui/pages/generic/Panel.hpp"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmet {

class CalendarItem;
class GenericButton;

class Calendar : public Panel {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int DAY_ROWS = 6;
    static constexpr int FIRST_YEAR = 2013;

    // Settings besides the panel's: dateList (day keys with tournaments; other entries are left
    // out), date (a day key of the list to open on: its month shows and it is picked; else this
    // month), gridWidth and gridHeight (10, one cell's size), colour, width, height, delay,
    // titleTwo. The title names the shown month.
    Calendar(float x, float y, const nlohmann::json& config = nlohmann::json::object());

    // 0 to 11.
    int month() const { return m_month; }
    int year() const { return m_year; }
    void showMonth(int month, int year);

    const std::vector<std::shared_ptr<CalendarItem>>& headerCells() const { return m_headers; }
    const std::vector<std::shared_ptr<CalendarItem>>& dayCells() const { return m_days; }
    std::shared_ptr<GenericButton> backButton() const;
    std::shared_ptr<GenericButton> nextButton() const;

    void init() override;
    void showHideComplete(bool show) override;
    void destroy() override;

private:
    void buildGrid();
    void addArrows();
    void step(int months);
    std::string monthTitle(int month, int year) const;

    std::set<std::string> m_dates;
    std::vector<std::string> m_monthNames;
    std::vector<std::shared_ptr<CalendarItem>> m_headers;
    std::vector<std::shared_ptr<CalendarItem>> m_days;
    int m_month = 0;
    int m_year = FIRST_YEAR;
    // The day to pick when its month first shows; empty once shown.
    std::string m_opening;
    // The month of "now", which the calendar never passes.
    int m_lastMonth = 0;
    int m_lastYear = FIRST_YEAR;
};

} // namespace glimmet
