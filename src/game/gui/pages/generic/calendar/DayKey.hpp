// A day as the tournament service names it (DD-MM-YYYY), and the plain calendar-day maths of the
// calendar: no time of day and no time zone, so a day never shifts under the player's clock.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet {

struct DayKey {
    int year = 1970;
    // 1 to 12.
    int month = 1;
    int day = 1;

    // Exactly two digits, "-", two digits, "-", four digits, naming a day that exists; else nothing.
    static std::optional<DayKey> parse(std::string_view text);
    // The day in coordinated universal time at that moment.
    static DayKey utc(std::time_t time);
    static int daysInMonth(int year, int month);

    std::string text() const;
    // 0 for Sunday.
    int weekday() const;
    // The day that many days later (earlier when negative).
    DayKey plusDays(long days) const;

    friend bool operator==(const DayKey&, const DayKey&) = default;
};

} // namespace glimmet
