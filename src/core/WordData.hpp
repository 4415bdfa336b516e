// The word data string: every word played, with its time, verdict and tile positions.
#pragma once

#include "core/Placement.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace glimmet::core {

struct WordEntry {
    long long time = 0;
    std::string word;
    bool accepted = false;
    // column = grid column, row = index of the tile record in that column.
    std::vector<Cell> positions;
    bool operator==(const WordEntry&) const = default;
};

class WordData {
public:
    struct Parsed {
        std::vector<WordEntry> words;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Entries that would not read back (a word not of letters a-z, not one position per letter,
    // a negative time or position) are left out: the rest of the game's words still reach the service.
    static std::string write(const std::vector<WordEntry>& words);
    // "" is a game without words; any malformed item gives an error and no words.
    static Parsed parse(std::string_view text);
};

} // namespace glimmet::core
