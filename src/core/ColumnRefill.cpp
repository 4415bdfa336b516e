// Refilling a column after a word.
#include "core/ColumnRefill.hpp"

#include <algorithm>

namespace glimmet::core {

std::size_t ColumnRefill::refill(std::vector<TileRecord>& column, const std::vector<bool>& deleted, TileSource* source)
{
    std::size_t removed = 0;
    // From the back, so the records still to be visited keep the indices the marks refer to.
    for (std::size_t i = std::min(column.size(), deleted.size()); i-- > 0;) {
        if (deleted[i]) {
            column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
    }
    if (source)
        for (std::size_t i = 0; i < removed; ++i)
            column.insert(column.begin(), source->newTile());
    return removed;
}

} // namespace glimmet::core
