// Working out a word's points.
#include "core/Scoring.hpp"

#include "core/LetterTable.hpp"

#include <algorithm>
#include <limits>

namespace glimmet::core {

namespace {

// Multipliers come from grids and replayed entries; saturating keeps an absurd word from
// overflowing (undefined behaviour) instead of wrapping into a negative score.
long long saturatingMultiply(long long a, long long b)
{
    long long result = 0;
    // A product with a zero never overflows, so the operands' signs alone tell which limit to
    // hold.
    if (__builtin_mul_overflow(a, b, &result))
        return (a < 0) != (b < 0) ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return result;
}

} // namespace

ScoreBreakdown Scoring::score(const std::string& lowerWord, const std::vector<int>& colours,
    const std::vector<int>& multipliers, bool accepted, bool isKeyword, const WordRules& rules)
{
    ScoreBreakdown result;
    const auto n = static_cast<long long>(lowerWord.size());
    for (const char letter : lowerWord)
        result.sum += LetterTable::points(letter);

    // With a minimum of 5, a six-letter word starts at factor 6; below the minimum the factor
    // stays 1.
    if (rules.wordMultiply && n >= rules.minWordMultiplyLength)
        result.factor = n;
    // Tile multipliers scale the whole word, not their own letter: 2 and 3 on a factor of 6 give
    // 36.
    if (rules.multipliers)
        for (const int multiplier : multipliers)
            result.factor = saturatingMultiply(result.factor, multiplier);

    // all_of is true for an empty range, so the empty check keeps a word without colours from
    // counting as a flush.
    result.flush = accepted && rules.bonusFlush && !colours.empty()
        && n >= rules.minFlushLength
        && std::all_of(colours.begin(), colours.end(), [&](int c) { return c == colours.front(); });
    result.keyword = accepted && isKeyword && rules.bonusKeyword;

    // A rejected word costs its plain letter sum, with no factor applied: "cat" is 2 + 1 + 1, so
    // -4.
    result.base = accepted ? saturatingMultiply(result.sum, result.factor) : -result.sum;
    // Bonuses join after the multiplication: an accepted "cat" with factor 3 and a flush is worth
    // 12 + 15 = 27.
    result.bonus = (result.keyword ? POINT_BONUS_WORD : 0) + (result.flush ? POINTS_BONUS_FLUSH : 0);
    result.value = add(result.base, result.bonus);
    return result;
}

bool Scoring::ranksBefore(long long valueA, const std::string& wordA, long long valueB, const std::string& wordB)
{
    if (valueA != valueB)
        return valueA > valueB;
    if (wordA.size() != wordB.size())
        return wordA.size() < wordB.size();
    // Equal entries give false both ways, as a sort comparator must.
    return wordA < wordB;
}

long long Scoring::add(long long a, long long b)
{
    long long result = 0;
    // A sum overflows only when both operands share a sign, so b's sign is enough to pick the
    // limit.
    if (__builtin_add_overflow(a, b, &result))
        return b < 0 ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return result;
}

} // namespace glimmet::core
