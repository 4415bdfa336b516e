// Text tools.
#include "core/Text.hpp"

namespace glimmet::core {

// Works on raw bytes without a locale. trim returns a view into the caller's buffer, so the result
// lasts only as long as that buffer, while list copies each trimmed piece. characterCount advances
// by characterSize, which returns at least 1, so counting ends even on broken UTF-8.
std::string_view Text::trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> Text::list(std::string_view text)
{
    std::vector<std::string> entries;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view entry = trim(text.substr(0, comma));
        if (!entry.empty())
            entries.emplace_back(entry);
        if (comma == std::string_view::npos)
            return entries;
        text.remove_prefix(comma + 1);
    }
}

std::size_t Text::characterSize(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which also keeps the loop
    // below inside the text.
    if (at + size > text.size())
        return 1;
    for (std::size_t k = 1; k < size; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 1;
    return size;
}

std::size_t Text::characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterSize(text, at))
        ++count;
    return count;
}

std::string Text::toLower(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            text[i] = static_cast<char>(c + 0x20);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // "É" is C3 89, and 0x89 + 0x20 = 0xA9 gives "é". 0x9F is left out because "ß" is
            // already lower case.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                text[i + 1] = static_cast<char>(next + 0x20);
            // The second byte belongs to this character, so it is skipped.
            ++i;
        }
    }
    return text;
}

} // namespace glimmet::core
