// The neighbour rule of chains and their link codes.
#include "core/Placement.hpp"

#include <algorithm>
#include <cstdlib>

namespace glimmet::core {

std::string Placement::linkCode(const std::vector<Cell>& chain, Cell cell, bool diagonals)
{
    if (chain.empty())
        return "none";
    const Cell& last = chain.back();
    if (!adjacent(last, cell, diagonals))
        return "";
    // The code names the side of the new tile on which the previous tile lies.
    std::string code;
    if (cell.column > last.column)
        code += 'l';
    else if (cell.column < last.column)
        code += 'r';
    if (cell.row > last.row)
        code += 'u';
    else if (cell.row < last.row)
        code += 'd';
    return code;
}

bool Placement::adjacent(Cell from, Cell to, bool diagonals)
{
    // Differences in long long: cells are outside input (touch and replayed data) and |INT_MIN| overflows int.
    const long long dc = std::llabs(static_cast<long long>(to.column) - from.column);
    const long long dr = std::llabs(static_cast<long long>(to.row) - from.row);
    // dc == dr also rules out the cell itself (0, 0), with or without diagonals.
    return dc <= 1 && dr <= 1 && !(dc == dr && (!diagonals || dc == 0));
}

bool Placement::contains(const std::vector<Cell>& chain, Cell cell)
{
    return std::find(chain.begin(), chain.end(), cell) != chain.end();
}

} // namespace glimmet::core
