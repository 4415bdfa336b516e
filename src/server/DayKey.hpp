// Day keys: the UTC day of a moment as the game writes it (DD-MM-YYYY) and as the database sorts it (YYYY-MM-DD).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmet::server {

class DayKey {
public:
    // "YYYY-MM-DD" of the UTC day holding unixSeconds.
    static std::string stored(long long unixSeconds);
    // "DD-MM-YYYY" of a stored day.
    static std::string shown(std::string_view stored);
    // The stored form of a "DD-MM-YYYY" key; nothing unless it is exactly that form and a real day.
    static std::optional<std::string> parse(std::string_view key);
};

} // namespace glimmet::server
