// Whether a selected word is accepted: length, spelling and repeats, in that order.
#pragma once

#include "core/WordRules.hpp"

#include <string>
#include <unordered_set>
#include <vector>

namespace glimmet::core {

// The dictionary as the rules see it; the game wraps Hunspell, the service its own copy.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    virtual bool check(const std::string& lowerWord) const = 0;
    // False while the checker has no dictionary to judge by: a word it would have to judge is
    // then refused without being held against the player.
    virtual bool ready() const { return true; }
};

// The hidden-keyword test: whether a word is one of the award keywords. The game's test also
// records the find for the player, so it is asked only about words that could count.
class KeywordTest {
public:
    virtual ~KeywordTest() = default;
    virtual bool isKeyword(const std::string& lowerWord) = 0;
};

struct WordVerdict {
    bool result = true;
    // "" when accepted, else "short", "long", "dictionary" (no dictionary to judge it by), "spelling"
    // or "repeat".
    std::string error;
};

class WordCheck {
public:
    static WordVerdict check(const std::string& lowerWord, int tileCount, const WordRules& rules, bool isKeyword,
        const std::vector<std::string>& extraWords, const SpellChecker& spelling,
        const std::unordered_set<std::string>& acceptedSoFar);
};

} // namespace glimmet::core
