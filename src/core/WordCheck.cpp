// The acceptance rules of a submitted word.
#include "core/WordCheck.hpp"

#include <algorithm>

namespace glimmet::core {

WordVerdict WordCheck::check(const std::string& lowerWord, int tileCount, const WordRules& rules, bool isKeyword,
    const std::vector<std::string>& extraWords, const SpellChecker& spelling,
    const std::unordered_set<std::string>& acceptedSoFar)
{
    WordVerdict verdict;
    if (tileCount < rules.minWordLength || tileCount > rules.maxWordLength) {
        verdict.result = false;
        verdict.error = tileCount < rules.minWordLength ? "short" : "long";
        return verdict;
    }
    const bool listed = std::find(extraWords.begin(), extraWords.end(), lowerWord) != extraWords.end();
    if (!isKeyword && !listed && !spelling.ready()) {
        verdict.result = false;
        verdict.error = "dictionary";
        return verdict;
    }
    if (!isKeyword && !listed && !spelling.check(lowerWord)) {
        verdict.result = false;
        verdict.error = "spelling";
        // A misspelt word is never a repeat: it is recorded and costs its points every time.
        return verdict;
    }
    if (!rules.wordRepeat && acceptedSoFar.contains(lowerWord)) {
        verdict.result = false;
        verdict.error = "repeat";
    }
    return verdict;
}

} // namespace glimmet::core
