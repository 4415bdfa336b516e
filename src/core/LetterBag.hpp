// The bag new letters are drawn from: one ticket per entry of the configured distribution.
#pragma once

#include "core/Random.hpp"

#include <string_view>
#include <vector>

namespace glimmet::core {

class LetterBag {
public:
    LetterBag() = default;
    // Tickets outside 0-25 are dropped: they name no letter a tile could carry.
    explicit LetterBag(std::vector<int> tickets);

    // Reads a comma list such as "0,0,4,19"; entries that are not whole numbers 0-25 (blanks
    // around them allowed) are skipped.
    static LetterBag fromList(std::string_view list);

    // One ticket chosen uniformly: index floor(count * random). An empty bag (a broken or missing
    // distribution) draws from the plain alphabet, so the grid still fills with letters.
    int draw(Random& random) const;

    const std::vector<int>& tickets() const { return m_tickets; }
    bool empty() const { return m_tickets.empty(); }

private:
    std::vector<int> m_tickets;
};

} // namespace glimmet::core
