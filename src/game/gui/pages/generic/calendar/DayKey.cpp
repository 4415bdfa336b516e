// DayKey: strict parsing of day keys and day arithmetic on the proleptic Gregorian calendar.
#include "game/gui/pages/generic/calendar/DayKey.hpp"

#include <chrono>
#include <cstdio>

namespace glimmet {

namespace {

// Does day arithmetic by turning a key into std::chrono's count of days and back, leaving month
// lengths and leap years to the library. plusDays() goes both ways through daysOf() and keyOf(),
// weekday() needs only the first and utc() only the second. parse() lets in only days that exist,
// and text() writes the same form again.
std::chrono::sys_days daysOf(const DayKey& key)
{
    return std::chrono::year_month_day{std::chrono::year{key.year}, std::chrono::month{static_cast<unsigned>(key.month)},
                                       std::chrono::day{static_cast<unsigned>(key.day)}};
}

DayKey keyOf(std::chrono::sys_days days)
{
    const std::chrono::year_month_day date{days};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Refuses signs and spaces. Empty text would give 0, but parse() passes only pieces of two or four
// characters, which also can't overflow.
std::optional<int> digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<DayKey> DayKey::parse(std::string_view text)
{
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    const auto day = digits(text.substr(0, 2));
    const auto month = digits(text.substr(3, 2));
    const auto year = digits(text.substr(6, 4));
    // The month is checked before daysInMonth() uses it. 29-02-2013 fails, as that February has 28
    // days, while 29-02-2024 passes.
    if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return DayKey{*year, *month, *day};
}

DayKey DayKey::utc(std::time_t time)
{
    // Rounds down, not towards zero, so one second before 1970 falls on 31 December 1969.
    return keyOf(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::from_time_t(time)));
}

int DayKey::daysInMonth(int year, int month)
{
    const std::chrono::year_month_day_last last{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                                std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::string DayKey::text() const
{
    char buffer[40] = {};
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", day, month, year);
    return buffer;
}

int DayKey::weekday() const
{
    return static_cast<int>(std::chrono::weekday{daysOf(*this)}.c_encoding());
}

DayKey DayKey::plusDays(long days) const
{
    return keyOf(daysOf(*this) + std::chrono::days{days});
}

} // namespace glimmet
