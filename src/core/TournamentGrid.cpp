// Tournament grids: the game's own tile source on a stream seeded by the tournament's seed.
#include "core/TournamentGrid.hpp"

#include "core/LevelConfig.hpp"
#include "core/Random.hpp"
#include "core/TileSource.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet::core {

namespace {

constexpr int MAX_COLOURS = 10;

} // namespace

GridColumns TournamentGrid::make(const LetterBag& bag, const nlohmann::json& levelConfig, int columns, int records,
    std::uint64_t seed)
{
    // The grid data string has one digit per colour: rules asking for more colours get ten, so the
    // grid always reaches the players.
    nlohmann::json rules = levelConfig;
    if (LevelConfig::number(rules, "colours", 1) > MAX_COLOURS)
        rules["colours"] = MAX_COLOURS;
    Random random(seed);
    TileSource source(bag, random, rules);
    GridColumns grid(static_cast<std::size_t>(std::max(1, columns)));
    for (auto& column : grid)
        for (int row = 0; row < std::max(1, records); ++row)
            column.push_back(source.newTile());
    return grid;
}

int TournamentGrid::recordsFor(const nlohmann::json& levelConfig, int rowsShown)
{
    const int shown = std::max(1, rowsShown);
    const double longest = LevelConfig::number(levelConfig, "maxWordLength", shown);
    const int perWord = longest >= shown ? shown : std::max(1, static_cast<int>(std::floor(longest)));
    return shown + GAME_WORDS * perWord;
}

} // namespace glimmet::core
