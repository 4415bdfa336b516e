// Glyph names and letter points.
#include "core/LetterTable.hpp"

#include <algorithm>
#include <array>

namespace glimmet::core {

namespace {

constexpr std::array<std::string_view, LetterTable::NAMED_GLYPHS> GLYPH_NAMES = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "+", "-", "/", "*", "=",
    "lock", "star0", "star1", "star2", "star3",
    ".", ",", "?", "!", "%",
    "radio", "backspace",
};

constexpr std::array<int, 26> LETTER_POINTS = {
    1, 3, 2, 2, 1, 3, 3, 2, 1, 6, 4, 2, 2, 1, 1, 2, 10, 1, 1, 1, 2, 5, 4, 5, 3, 6,
};

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string_view LetterTable::name(int glyph)
{
    if (glyph < 0 || glyph >= NAMED_GLYPHS)
        return {};
    return GLYPH_NAMES[static_cast<std::size_t>(glyph)];
}

int LetterTable::numberFromCharacter(std::string_view text)
{
    // The letters come first in the table, in order: the word bar looks up every letter it shows.
    if (text.size() == 1) {
        const char letter = asciiLower(text.front());
        if (letter >= 'a' && letter <= 'z')
            return letter - 'a';
    }
    // Compared in place: a lowered copy cost more than the search.
    const auto named = [text](std::string_view name) {
        return name.size() == text.size() &&
               std::equal(name.begin(), name.end(), text.begin(), [](char n, char c) { return n == asciiLower(c); });
    };
    for (int i = 0; i < NAMED_GLYPHS; ++i)
        if (named(GLYPH_NAMES[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

int LetterTable::points(char letter)
{
    const char lower = asciiLower(letter);
    if (lower < 'a' || lower > 'z')
        return 0;
    return LETTER_POINTS[static_cast<std::size_t>(lower - 'a')];
}

int LetterTable::points(std::string_view letter)
{
    return letter.size() == 1 ? points(letter.front()) : 0;
}

} // namespace glimmet::core
