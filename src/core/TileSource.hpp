// New tile records: a letter from the bag, a chance of a multiplier, a colour.
#pragma once

#include "core/GridData.hpp"
#include "core/LetterBag.hpp"
#include "core/Random.hpp"

#include <nlohmann/json.hpp>

namespace glimmet::core {

class TileSource {
public:
    using json = nlohmann::json;

    // Chances per thousand tiles.
    static constexpr int MULTIPLIER_CHANCE_DOUBLE = 25;
    static constexpr int MULTIPLIER_CHANCE_TRIPLE = 2;

    // The bag and the stream are held by reference: they must outlive the source. The rules that
    // shape a tile (multipliers, colours) are read here, once.
    TileSource(const LetterBag& bag, Random& random, const json& levelConfig);

    TileRecord newTile();

private:
    const LetterBag& m_bag;
    Random& m_random;
    bool m_multipliers;
    int m_colours;
};

} // namespace glimmet::core
