// The grid data string: every column's tile records, as saved and sent to the tournament service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmet::core {

struct TileRecord {
    int letter = 0;
    int colour = 0;
    int multiplier = 1;
    bool operator==(const TileRecord&) const = default;
};

using GridColumns = std::vector<std::vector<TileRecord>>;

class GridData {
public:
    struct Parsed {
        GridColumns columns;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // "" and any text that is not a complete grid (columns of equal, non-zero length; letters 0-25,
    // colour digits, multipliers 1-3) give an error and no columns.
    static Parsed parse(std::string_view text);
    // "" for a grid that would not read back (no tiles, uneven columns, a value out of range), so
    // a broken grid is never sent as though it were a good one.
    static std::string write(const GridColumns& columns);
};

} // namespace glimmet::core
