// Cleaning player names character by character.
#include "server/PlayerName.hpp"

#include <cstdint>

namespace glimmet::server {

namespace {

// Length of the UTF-8 sequence at text[i] and its code point, or 0 for a broken sequence
// (a stray continuation byte, a cut sequence, an overlong form or a surrogate).
std::size_t decode(std::string_view text, std::size_t i, std::uint32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isControl(std::uint32_t code)
{
    // C0, DEL and C1, and the bidirectional overrides and isolates that could make a name
    // appear to say something else in another player's list.
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

std::string PlayerName::clean(std::string_view name, std::size_t maxCharacters)
{
    std::string kept;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        std::uint32_t code = 0;
        const std::size_t length = decode(name, i, code);
        if (length == 0) {
            ++i;
            continue;
        }
        if (!isControl(code) && !(code == ' ' && kept.empty())) {
            if (characters == maxCharacters)
                break;
            kept.append(name.substr(i, length));
            ++characters;
        }
        i += length;
    }
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept;
}

} // namespace glimmet::server
