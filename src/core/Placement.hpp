// Where a tile may join a chain of selected tiles, and the link drawn from the chain's last tile to it.
#pragma once

#include <string>
#include <vector>

namespace glimmet::core {

struct Cell {
    int column = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

class Placement {
public:
    // "none" for an empty chain, "" when the cell is not a neighbour of the chain's last cell,
    // else the direction from the last cell: "l"/"r" then "u"/"d" ("l", "ru", "d", ...).
    static std::string linkCode(const std::vector<Cell>& chain, Cell cell, bool diagonals);
    // Whether a chain may step from one cell to the other: side by side, or corner to corner with diagonals.
    static bool adjacent(Cell from, Cell to, bool diagonals);
    static bool contains(const std::vector<Cell>& chain, Cell cell);
};

} // namespace glimmet::core
