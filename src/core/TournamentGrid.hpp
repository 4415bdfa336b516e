// A tournament's fixed grid, made from its recorded seed: every player and every replay get the same tiles.
#pragma once

#include "core/GridData.hpp"
#include "core/LetterBag.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace glimmet::core {

class TournamentGrid {
public:
    // The most words a grid is made to last: far more than a player finds in a timed game.
    static constexpr int GAME_WORDS = 40;

    // columns x records tiles, column by column, top to bottom, drawn as the game draws a random
    // tile (letters from bag; colours, at most 10, and multipliers under levelConfig). Both sizes at
    // least 1.
    static GridColumns make(const LetterBag& bag, const nlohmann::json& levelConfig, int columns, int records,
        std::uint64_t seed);

    // Records per column that GAME_WORDS accepted words can never empty. A fixed grid is not
    // refilled, and a word takes from one column at most the tiles of that column the player can
    // reach, one per letter: min(rowsShown, maxWordLength). So the column must hold the rows shown
    // plus that many per word. Misspelt and refused words take nothing.
    static int recordsFor(const nlohmann::json& levelConfig, int rowsShown);
};

} // namespace glimmet::core
