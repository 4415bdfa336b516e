// Day keys in the game's and the database's order, through the standard calendar.
#include "server/DayKey.hpp"

#include <chrono>
#include <cstdio>

namespace glimmet::server {

std::string DayKey::stored(long long unixSeconds)
{
    using namespace std::chrono;
    // Rounding down matters before 1970: -1 falls in 1969-12-31, where rounding toward zero would
    // give 1970-01-01.
    const year_month_day day{floor<days>(sys_seconds{seconds{unixSeconds}})};
    char text[16];
    // Zero padding keeps the fields at the fixed positions shown() cuts by, and makes text order
    // date order for four-digit years.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    return text;
}

std::string DayKey::shown(std::string_view stored)
{
    // Text of any other length comes back unchanged.
    if (stored.size() != 10)
        return std::string(stored);
    return std::string(stored.substr(8, 2)) + "-" + std::string(stored.substr(5, 2)) + "-" + std::string(stored.substr(0, 4));
}

std::optional<std::string> DayKey::parse(std::string_view key)
{
    // Checked first so that the fixed cuts below stay inside the key.
    if (key.size() != 10 || key[2] != '-' || key[5] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::string_view fields[3] = {key.substr(0, 2), key.substr(3, 2), key.substr(6, 4)};
    for (int i = 0; i < 3; ++i)
        for (char c : fields[i]) {
            if (c < '0' || c > '9')
                return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    const std::chrono::year_month_day day{std::chrono::year{parts[2]}, std::chrono::month{static_cast<unsigned>(parts[1])},
        std::chrono::day{static_cast<unsigned>(parts[0])}};
    // Digits alone would let 31-02-2024 through; the calendar refuses it.
    if (!day.ok())
        return std::nullopt;
    // The key's own digits are reused, so the padding survives: 05-03-2024 gives 2024-03-05.
    return std::string(fields[2]) + "-" + std::string(fields[1]) + "-" + std::string(fields[0]);
}

} // namespace glimmet::server
