// Taking played tiles out of a column and dropping new ones in from the top.
#pragma once

#include "core/GridData.hpp"
#include "core/TileSource.hpp"

#include <cstddef>
#include <vector>

namespace glimmet::core {

class ColumnRefill {
public:
    // Removes the records marked in `deleted` (missing marks count as kept) and, when a source is
    // given, puts as many new records at the top (index 0) so the column keeps its length.
    // Returns the number removed.
    static std::size_t refill(std::vector<TileRecord>& column, const std::vector<bool>& deleted, TileSource* source);
};

} // namespace glimmet::core
