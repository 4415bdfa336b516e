// Small pieces the rules' tests share: a word list as the dictionary, and grids written as rows of letters.
#pragma once

#include "core/GridData.hpp"
#include "core/WordCheck.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glimmet::core::testing {

class WordList : public SpellChecker {
public:
    explicit WordList(std::set<std::string> words) : m_words(std::move(words)) {}
    bool check(const std::string& word) const override { return m_words.count(word) > 0; }

private:
    std::set<std::string> m_words;
};

// A fixed grid written as rows of letters, top row first; colour = column % 5, no multipliers.
inline GridColumns rows(const std::vector<std::string>& lines)
{
    GridColumns columns(lines.front().size());
    for (const auto& line : lines)
        for (std::size_t c = 0; c < line.size(); ++c)
            columns[c].push_back({line[c] - 'a', static_cast<int>(c % 5), 1});
    return columns;
}

} // namespace glimmet::core::testing
