// Setting texts to values: decimal numbers become numbers, everything else stays the text it is.
#include "core/SettingValue.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace glimmet::core {

namespace {

constexpr std::string_view BLANKS = " \t\r\n";

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    // A non-blank was found above, so the backward search cannot fail; at worst it stops at first.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal numbers only: an optional sign, digits with an optional fraction (".5" and "5." too),
// an optional exponent. Words such as "inf" or "nan" and hexadecimal stay texts.
bool isDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "5." pass while "." and a lone sign
    // fail.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++exponentDigits;
        // An exponent mark needs digits of its own: "1e" and "1e+" remain texts.
        if (exponentDigits == 0)
            return false;
    }
    // Leftover characters disqualify the text: "5px" stops at the p and "0x1F" at the x.
    return i == text.size();
}

} // namespace

nlohmann::json SettingValue::read(const std::string& text)
{
    const std::string_view number = trimBlanks(text);
    if (number.empty())
        return 0;
    // Returns the untrimmed text, so blanks around a non-number are kept.
    if (!isDecimalNumber(number))
        return text;

    // The spelling decides the type, not the value: "5" becomes an integer, while "5.0" and "1e3"
    // become reals.
    const bool whole = number.find_first_of(".eE") == std::string_view::npos;
    if (whole) {
        // from_chars takes a leading minus but not a plus, so the plus is cut off first.
        const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // A whole number too large for long long, such as 9223372036854775808, falls through and
        // is read as a real, with the precision of a double.
        if (ec == std::errc() && ptr == digits.data() + digits.size())
            return value;
    }
    const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A well-formed number can still exceed the range of double: "1e999" is handed back as its
    // text.
    if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(value))
        return text;
    return value;
}

} // namespace glimmet::core
