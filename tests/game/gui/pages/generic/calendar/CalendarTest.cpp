// Tests of the calendar: the days a month lays out, which day it picks or that it resets, the
// arrows' range from January 2013 to this month, and picking a day by touch.
#include "game/gui/pages/generic/calendar/Calendar.hpp"

#include "../ToolkitFixture.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/calendar/CalendarItem.hpp"
#include "game/gui/pages/generic/calendar/DayKey.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

using glimmet::Calendar;
using glimmet::CalendarItem;
using glimmet::DayKey;
using glimmet::services;
using nlohmann::json;

namespace {

// Seven columns of 30 make a row 210 wide, and open adds 20 to that for the calendar's own width
// of 230.
constexpr float CELL_W = 30;
constexpr float CELL_H = 20;

// SetUp prepares the names, the icons and one log of calendar events. Each open then fixes the
// clock and builds a new calendar on it, and the helpers read or touch that latest calendar. The
// log spans the whole test, so a test clears it before the part it wants to check.
class CalendarTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        // Must come first: it creates the page that add uses and the recorder object that record
        // hands to the bus.
        ToolkitFixture::SetUp();
        // The names are in mixed case here, while the tests expect titles in upper case, such as
        // APRIL 2014.
        services().config["months"] = "January,February,March,April,May,June,July,August,September,October,November,December";
        services().config["days"] = "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";
        // Both numbers are among the letter frames for which the toolkit fixture adds textures.
        services().icons = {{"back", 57}, {"next", 52}};
        // Subscribed before any calendar exists, so the set or reset sent while one opens is
        // logged too.
        events = record("calendarEvent");
    }

    // The calendar as the scores page makes it, on a clock fixed at noon (UTC) of that day.
    std::shared_ptr<Calendar> open(const std::string& today, json dates, const std::string& opening = "")
    {
        const auto day = DayKey::parse(today);
        EXPECT_TRUE(day) << today;
        std::tm noon{};
        // std::tm counts years from 1900 and months from 0, so 20-04-2014 becomes 114, 3 and 20.
        noon.tm_year = day->year - 1900;
        noon.tm_mon = day->month - 1;
        noon.tm_mday = day->day;
        noon.tm_hour = 12;
        // timegm reads the fields as UTC whatever the machine's time zone, where mktime would
        // apply the local one.
        const std::time_t at = timegm(&noon);
        // The time is captured by value because the clock is still called after open has returned.
        services().clock = [at] { return at; };
        // A test may open several calendars; the former one leaves the page first, so that it
        // takes none of the touches meant for the new one.
        if (calendar)
            calendar->removeFromParent();
        calendar = add<Calendar>(10, 10, {{"dateList", std::move(dates)}, {"gridWidth", CELL_W}, {"gridHeight", CELL_H},
                                          {"width", 7 * CELL_W + 20}, {"height", 300}, {"colour", 2}, {"titleTwo", "PICK"},
                                          {"date", opening}});
        // Two seconds of frames let calls scheduled during construction run before a test reads
        // alphas, labels or events.
        run(2);
        return calendar;
    }

    // Flattens the log to one string per event: method "set" with date "18-04-2014" gives "set
    // 18-04-2014", while an event without a date gives the bare method, such as "reset".
    std::vector<std::string> methods() const
    {
        std::vector<std::string> seen;
        for (const auto& params : *events)
            seen.push_back(params.value("method", "") + (params.contains("date") ? " " + params["date"].get<std::string>() : ""));
        return seen;
    }

    // The range is half open, so labels(0, 7) is the first week. The end must not exceed the
    // number of cells.
    std::vector<std::string> labels(std::size_t from, std::size_t to) const
    {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < to; ++i)
            texts.push_back(calendar->dayCells()[i]->label()->text());
        return texts;
    }

    // Goes through the stage's touch handling at the centre of the cell's hit area, so the test
    // also covers whether the cell accepts touches at all.
    void tapCell(std::size_t i)
    {
        const auto& hit = calendar->dayCells()[i]->hit;
        tap(hit->x() + hit->width() / 2, hit->y() + hit->height() / 2);
    }

    // Sends the arrow's event directly instead of touching the button, so a disabled arrow does
    // not stop it. The recorder listens to the same event type, so the pressed method itself also
    // appears in methods().
    void press(const char* method)
    {
        glimmet::Helper::stageEvent("calendarEvent", {{"method", method}});
        run(1);
    }

    std::shared_ptr<std::vector<json>> events;
    std::shared_ptr<Calendar> calendar;
};

TEST_F(CalendarTest, MonthsLayOutTheirDaysAndPickTheLatestTournamentDay)
{
    struct Case {
        const char* today;
        json dates;
        const char* title;
        std::vector<std::string> firstRow;
        // Index of the first cell that must be invisible. In April 2014 two leading days and 30
        // days fill 32 cells, which rounds up to five rows, so hiding starts at 35.
        std::size_t hiddenFrom;
        std::vector<std::string> sent;
        bool back;
        bool next;
    };
    // January 2013 is both the first month allowed and the current one, so both arrows are off.
    // The December list is unsorted and contains today: the latest day must win whatever the
    // order, and today counts as pickable.
    const std::vector<Case> cases = {
        // The 1st a Tuesday: March's last days lead in; the sixth row would start in May.
        {"20-04-2014", {"05-04-2014", "18-04-2014", "bad", 7, "01-05-2014"}, "APRIL 2014",
         {"30", "31", "1", "2", "3", "4", "5"}, 35, {"set 18-04-2014"}, true, false},
        // Starting on a Sunday with 28 days: rows 5 and 6 both fall in March.
        {"10-02-2015", json::array(), "FEBRUARY 2015", {"1", "2", "3", "4", "5", "6", "7"}, 28, {"reset"}, true, false},
        {"15-01-2013", {"02-01-2013"}, "JANUARY 2013", {"30", "31", "1", "2", "3", "4", "5"}, 35, {"set 02-01-2013"},
         false, false},
        {"31-12-2026", {"31-12-2026", "30-12-2026"}, "DECEMBER 2026", {"29", "30", "1", "2", "3", "4", "5"}, 35,
         {"set 31-12-2026"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        // All cases share one log, so the events of the case before must go.
        events->clear();
        open(c.today, c.dates);
        EXPECT_EQ(calendar->title()->text(), c.title);
        EXPECT_EQ(labels(0, 7), c.firstRow);
        EXPECT_EQ(methods(), c.sent);
        for (std::size_t i = 0; i < calendar->dayCells().size(); ++i) {
            SCOPED_TRACE(i);
            const auto& cell = calendar->dayCells()[i];
            // Comparing two booleans checks both directions: cells before the limit must show and
            // those from it on must not. Days of a neighbouring month in a visible row are dimmed
            // but not at zero.
            EXPECT_EQ(cell->label()->alpha() == 0, i >= c.hiddenFrom);
            EXPECT_EQ(cell->background()->alpha() == 0, i >= c.hiddenFrom);
        }
        EXPECT_EQ(calendar->backButton()->enabled(), c.back);
        EXPECT_EQ(calendar->nextButton()->enabled(), c.next);
    }
}

TEST_F(CalendarTest, ItOpensOnTheDayAskedForOnceAndThenPicksTheLatestAgain)
{
    // The day asked for wins over 31-12-2013, a later day in the same month, and it also decides
    // which month is shown.
    open("10-01-2014", {"12-12-2013", "31-12-2013", "02-01-2014"}, "12-12-2013");
    EXPECT_EQ(calendar->title()->text(), "DECEMBER 2013");
    EXPECT_EQ(methods(), std::vector<std::string>{"set 12-12-2013"});
    EXPECT_TRUE(calendar->nextButton()->enabled());
    events->clear();
    // Leaving December and returning shows that the request is used up: the second visit picks the
    // 31st, not the 12th again.
    press("monthNext");
    press("monthBack");
    EXPECT_EQ(methods(), (std::vector<std::string>{"monthNext", "set 02-01-2014", "monthBack", "set 31-12-2013"}));

    // The first is missing from the list, the second has a trailing space and does not parse, and
    // the third is listed but lies after the fixed clock's day.
    for (const char* other : {"11-12-2013", "12-12-2013 ", "02-01-2015"}) {
        SCOPED_TRACE(other);
        events->clear();
        open("10-01-2014", {"12-12-2013", "02-01-2014", "02-01-2015"}, other);
        EXPECT_EQ(calendar->title()->text(), "JANUARY 2014") << "no tournament that day, or not a day before now";
        EXPECT_EQ(methods(), std::vector<std::string>{"set 02-01-2014"});
    }
}

TEST_F(CalendarTest, DaysShowWhetherTheyLieInTheMonthAndCanBePicked)
{
    open("20-04-2014", {"05-04-2014", "18-04-2014"});
    struct Case {
        std::size_t cell;
        const char* date;
        bool clickable;
        float alpha;
    };
    // April 2014 has two leading days, so day d stands in cell d + 1: the 5th in cell 6, the 18th
    // in cell 19. The 30th is in cell 31, which puts 3 May in cell 34.
    for (const auto& c : std::vector<Case>{{0, "30-03-2014", false, CalendarItem::ALPHA_NOT_ACTIVE},
                                           {2, "01-04-2014", false, CalendarItem::ALPHA_NOT_CLICKABLE},
                                           {6, "05-04-2014", true, 1},
                                           {19, "18-04-2014", true, 1},
                                           {34, "03-05-2014", false, CalendarItem::ALPHA_NOT_ACTIVE}}) {
        SCOPED_TRACE(c.date);
        const auto& cell = calendar->dayCells()[c.cell];
        EXPECT_EQ(cell->date(), c.date);
        EXPECT_EQ(cell->clickable(), c.clickable);
        EXPECT_FLOAT_EQ(cell->label()->alpha(), c.alpha);
        // Opening selects the latest tournament day, so of these cells just the 18th is selected.
        EXPECT_EQ(cell->selected(), c.cell == 19);
    }
}

TEST_F(CalendarTest, PickingADayAnnouncesItOnceAndUnselectsTheOther)
{
    open("20-04-2014", {"05-04-2014", "18-04-2014"});
    // Drops the "set 18-04-2014" that opening the calendar sent.
    events->clear();
    tapCell(6);
    EXPECT_EQ(methods(), std::vector<std::string>{"set 05-04-2014"});
    EXPECT_TRUE(calendar->dayCells()[6]->selected());
    EXPECT_TRUE(calendar->dayCells()[6]->fill()->visible());
    EXPECT_FALSE(calendar->dayCells()[19]->selected());
    EXPECT_FALSE(calendar->dayCells()[19]->fill()->visible());

    events->clear();
    // Cell 6 is already selected and cell 2 is 1 April, which is not in the list, so neither tap
    // may send anything.
    tapCell(6);
    tapCell(2);
    EXPECT_TRUE(events->empty()) << "the selected day again, or a day without a tournament";
}

TEST_F(CalendarTest, ArrowsStepThroughTheYearAndNeverLeaveTheRange)
{
    open("10-01-2014", {"31-12-2013", "02-01-2014"});
    press("monthBack");
    EXPECT_EQ(calendar->title()->text(), "DECEMBER 2013");
    EXPECT_EQ(calendar->dayCells()[0]->date(), "01-12-2013") << "a Sunday: no days lead in";
    EXPECT_TRUE(calendar->nextButton()->enabled());
    press("monthNext");
    EXPECT_EQ(calendar->title()->text(), "JANUARY 2014");
    EXPECT_FALSE(calendar->nextButton()->enabled());
    // The arrow is disabled by now, but press bypasses it, so this checks that the calendar itself
    // refuses the step.
    press("monthNext");
    EXPECT_EQ(calendar->title()->text(), "JANUARY 2014") << "no month after this one";

    // One month after the lower limit: the first step back is allowed and the second is not.
    open("10-02-2013", json::array());
    press("monthBack");
    EXPECT_EQ(calendar->title()->text(), "JANUARY 2013");
    EXPECT_FALSE(calendar->backButton()->enabled());
    press("monthBack");
    EXPECT_EQ(calendar->title()->text(), "JANUARY 2013") << "no month before 2013";
}

TEST(DayKeyTest, OnlyWellFormedExistingDaysParse)
{
    // 2016 is a leap year and 2015 is not. The rest fail on a day or month out of range, a missing
    // leading zero, the wrong separator, or extra or absent characters.
    for (const auto& [text, valid] : std::vector<std::pair<std::string, bool>>{
             {"05-04-2014", true}, {"29-02-2016", true}, {"29-02-2015", false}, {"31-04-2014", false},
             {"00-01-2014", false}, {"01-13-2014", false}, {"5-04-2014", false}, {"05/04/2014", false},
             {"05-04-2014 ", false}, {"+5-04-2014", false}, {"", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DayKey::parse(text).has_value(), valid);
        if (valid) {
            // A valid day must also turn back into exactly the same text, leading zeros included.
            EXPECT_EQ(DayKey::parse(text)->text(), text);
        }
    }
}

} // namespace
