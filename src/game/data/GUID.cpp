// Access ids: the 36-character profile ids that the web service knows players by.
#include "game/data/GUID.hpp"

#include "core/Digest.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/SecureRandom.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

namespace glimmet {

std::uint64_t GUID::s_counter = 0;

namespace {

// Each UTF-16 unit of the text, low byte only. The web runtime digested its 16-bit characters this
// way, so ids keep the same shape whatever the summary holds. A byte that starts no valid UTF-8
// sequence is taken as the character of that code.
void appendLowBytes(std::string& bytes, const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        if (lead >= 0xC0 && lead < 0xF8) {
            length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            code = lead & (0x7F >> length);
            bool valid = i + length <= text.size();
            for (std::size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (!valid) {
                length = 1;
                code = lead;
            }
        }
        if (code > 0xFFFF) {
            const std::uint32_t offset = code - 0x10000;
            bytes.push_back(static_cast<char>((0xD800 + (offset >> 10)) & 0xFF));
            bytes.push_back(static_cast<char>((0xDC00 + (offset & 0x3FF)) & 0xFF));
        } else {
            bytes.push_back(static_cast<char>(code & 0xFF));
        }
        i += length;
    }
}

} // namespace

std::string GUID::create()
{
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return createFrom(static_cast<std::int64_t>(now), engine::Device::capabilities(), engine::SecureRandom::uniform01(), s_counter++);
}

std::string GUID::createFrom(std::int64_t timeMs, const std::string& summary, double random, std::uint64_t counter)
{
    std::string digest = core::Digest::sha1Hex(sourceBytes(timeMs, summary, random, counter));
    for (char& c : digest)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    return digest.substr(0, 8) + "-" + digest.substr(8, 4) + "-" + digest.substr(12, 4) + "-" + digest.substr(16, 4) + "-"
        + digest.substr(20, 12);
}

std::string GUID::sourceBytes(std::int64_t timeMs, const std::string& summary, double random, std::uint64_t counter)
{
    const std::string text = std::to_string(timeMs) + summary
        + numberToString(random * std::numeric_limits<double>::max()) + std::to_string(counter);
    std::string bytes;
    appendLowBytes(bytes, text);
    return bytes;
}

std::string GUID::numberToString(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";

    std::string sign;
    if (value < 0) {
        sign = "-";
        value = -value;
    }
    // Shortest digits that read back as the same double, e.g. "1.2345e+307".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int k = static_cast<int>(digits.size());
    // n: the position of the decimal point after the first digit, as the runtimes count it.
    const int n = std::stoi(scientific.substr(e + 1)) + 1;

    if (k <= n && n <= 21)
        return sign + digits + std::string(static_cast<std::size_t>(n - k), '0');
    if (0 < n && n <= 21)
        return sign + digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    if (-6 < n && n <= 0)
        return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    const int exponent = n - 1;
    const std::string mantissa = k == 1 ? digits : digits.substr(0, 1) + "." + digits.substr(1);
    return sign + mantissa + "e" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

} // namespace glimmet
