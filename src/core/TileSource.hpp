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

    // Both are held by reference: they must outlive the source.
    TileSource(const LetterBag& bag, Random& random);

    TileRecord newTile(const json& levelConfig);

private:
    const LetterBag& m_bag;
    Random& m_random;
};

} // namespace glimmet::core
