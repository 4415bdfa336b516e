// The game's alphabet: glyph numbers of letters, digits and symbols, and the points of each letter.
#pragma once

#include <string>
#include <string_view>

namespace glimmet::core {

class LetterTable {
public:
    // Glyphs 0-52 have names; higher numbers are icons reached through the icon table.
    static constexpr int NAMED_GLYPHS = 53;
    // Glyphs 0-25 are the letters a-z.
    static constexpr int LETTERS = 26;

    // The name of a glyph, "" for a number without one.
    static std::string_view name(int glyph);
    // The first glyph whose name equals the lower-cased text; -1 when none does.
    static int numberFromCharacter(std::string_view text);
    // Points of a letter a-z in either case; 0 for anything else (only letters take part in words).
    static int points(std::string_view letter);
    static int points(char letter);
};

} // namespace glimmet::core
