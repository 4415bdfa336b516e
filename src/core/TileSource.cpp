// Drawing new tiles; the order of the draws is part of the rules, since a seed must replay a grid.
#include "core/TileSource.hpp"

#include "core/LevelConfig.hpp"

#include <climits>
#include <cmath>

namespace glimmet::core {

namespace {

// A rules record without a usable colour count still gives valid tiles, all of colour 0.
int colourCount(const nlohmann::json& levelConfig)
{
    const double colours = std::floor(LevelConfig::number(levelConfig, "colours", 1));
    if (!(colours >= 1))
        return 1;
    return colours < INT_MAX ? static_cast<int>(colours) : INT_MAX;
}

} // namespace

TileSource::TileSource(const LetterBag& bag, Random& random, const json& levelConfig)
    : m_bag(bag)
    , m_random(random)
    , m_multipliers(LevelConfig::isOn(levelConfig, "multipliers"))
    , m_colours(colourCount(levelConfig))
{
}

TileRecord TileSource::newTile()
{
    TileRecord tile;
    tile.letter = m_bag.draw(m_random);
    if (m_multipliers) {
        const int r = m_random.nextInt(1000);
        if (r < MULTIPLIER_CHANCE_TRIPLE)
            tile.multiplier = 3;
        else if (r < MULTIPLIER_CHANCE_TRIPLE + MULTIPLIER_CHANCE_DOUBLE)
            tile.multiplier = 2;
    }
    tile.colour = m_random.nextInt(m_colours);
    return tile;
}

} // namespace glimmet::core
