// A game of accepted words that replays: each word found by trying chains on the session's grid
// as the words before it left it, and played through the session itself.
#pragma once

#include "core/GameSession.hpp"

#include <string>
#include <vector>

namespace glimmet::bench {

struct LegalGame {
    std::string wordData;
    long long score = 0;
    int words = 0;

    // Plays `words` accepted words on the session, which must know the same dictionary and extra
    // words; their times spread over the first four fifths of gameMs. Throws std::runtime_error
    // when the grid runs out of words first.
    static LegalGame play(core::GameSession& session, const core::SpellChecker& spelling,
                          const std::vector<std::string>& extraWords, int words, long long gameMs);
};

} // namespace glimmet::bench
