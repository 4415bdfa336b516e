// The value of a word: letter points, length factor, colour flush and keyword bonuses.
#pragma once

#include "core/WordRules.hpp"

#include <string>
#include <vector>

namespace glimmet::core {

struct ScoreBreakdown {
    long long sum = 0;
    long long factor = 1;
    bool flush = false;
    bool keyword = false;
    long long base = 0;
    long long bonus = 0;
    long long value = 0;
};

class Scoring {
public:
    static constexpr int POINT_BONUS_WORD = 10;
    static constexpr int POINTS_BONUS_FLUSH = 15;

    // colours and multipliers hold one entry per tile of the word. Repeated, short and long words
    // are worth 0: the caller gives them that value without asking here.
    static ScoreBreakdown score(const std::string& lowerWord, const std::vector<int>& colours,
        const std::vector<int>& multipliers, bool accepted, bool isKeyword, const WordRules& rules);
    // The order of word lists, best first: value descending, then shorter, then alphabetical.
    static bool ranksBefore(long long valueA, const std::string& wordA, long long valueB, const std::string& wordB);
    // a + b, held at the limits of long long instead of overflowing: a running total of absurd words.
    static long long add(long long a, long long b);
};

} // namespace glimmet::core
