// Taking played tiles out of a column and dropping new ones in from the top.
#pragma once

#include "core/GridData.hpp"
#include "core/TileSource.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <vector>

namespace glimmet::core {

class ColumnRefill {
public:
    using json = nlohmann::json;

    // Removes, walking from the last record to the first, every record for which isDeleted holds;
    // returns how many went. Works on the game's own tile records as well as on TileRecord.
    template<typename T, typename Pred>
    static std::size_t removeDeleted(std::vector<T>& column, Pred isDeleted)
    {
        std::size_t removed = 0;
        for (std::size_t i = column.size(); i-- > 0;) {
            if (isDeleted(column[i])) {
                column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
                ++removed;
            }
        }
        return removed;
    }

    // Removes the records marked in `deleted` (records without a mark are kept) and, when a source
    // is given, makes as many new tiles, inserting each in turn at index 0, so a random grid's column
    // keeps its length. A fixed grid passes no source: its column gets shorter. Returns the number removed.
    static std::size_t refill(std::vector<TileRecord>& column, const std::vector<bool>& deleted, TileSource* source);
};

} // namespace glimmet::core
