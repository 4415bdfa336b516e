// Reading values from result rows.
#include "server/SqlRead.hpp"

#include <cmath>
#include <stdexcept>

namespace glimmet::server {

// Picks the value out by the type the row really holds: NULL becomes a default, and a text where a
// number is wanted, or the reverse, throws instead of being converted.
long long SqlRead::integer(const SqlValue& value, long long fallback)
{
    if (const auto* number = std::get_if<long long>(&value))
        return *number;
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
    if (const auto* real = std::get_if<double>(&value))
        return std::llround(*real);
    if (std::holds_alternative<std::nullptr_t>(value))
        return fallback;
    throw std::runtime_error("the database gave a text where a number was expected: \"" + std::get<std::string>(value) + "\"");
}

std::string SqlRead::text(const SqlValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (std::holds_alternative<std::nullptr_t>(value))
        return "";
    throw std::runtime_error("the database gave a number where a text was expected");
}

} // namespace glimmet::server
