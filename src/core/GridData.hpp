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

    static Parsed parse(std::string_view text);
    static std::string write(const GridColumns& columns);
};

} // namespace glimmet::core
