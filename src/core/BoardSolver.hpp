// Every word that a game's rules allow on its grid as it stands, with the points each would score.
#pragma once

#include "core/GameSession.hpp"
#include "core/Placement.hpp"
#include "core/Scoring.hpp"
#include "core/WordList.hpp"

#include <string>
#include <vector>

namespace glimmet::core {

struct SolvedWord {
    std::string word;
    // Record positions, as GameSession::submit takes them.
    std::vector<Cell> cells;
    std::vector<int> colours;
    std::vector<int> multipliers;
    ScoreBreakdown score;
};

class BoardSolver {
public:
    // Each word of the list that a legal chain of reachable tiles spells (length limits, diagonals,
    // no tile twice), once, by its best-scoring chain; best first in the order of Scoring::ranksBefore.
    // Keyword bonuses are left out: the keywords stay hidden.
    static std::vector<SolvedWord> solve(const GameSession& session, const WordList& words);
};

} // namespace glimmet::core
