// Depth-first search over chains of reachable tiles, shortest words first, judged by the core's word check.
#include "service/LegalGame.hpp"

#include "core/LetterTable.hpp"
#include "core/LevelConfig.hpp"
#include "core/Placement.hpp"
#include "core/WordCheck.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

namespace glimmet::bench {

namespace {

// Longer chains only slow the search: short words are plenty on a full grid.
constexpr int LONGEST_TRIED = 5;

// Finds one word on the grid as it stands. Each pass of find() fixes a chain length, and extend()
// backtracks through neighbouring tiles until a chain of exactly that length passes the word
// check. The accepted words are gathered in the constructor, so an instance knows nothing of a
// word submitted later and play() builds a new one for each word.
class WordSearch {
public:
    explicit WordSearch(core::GameSession& session)
        : m_session(session),
          m_diagonals(core::LevelConfig::isOn(session.levelConfig(), "diagonals")),
          m_shortest(std::max(1, static_cast<int>(core::LevelConfig::number(session.levelConfig(), "minWordLength", 3)))),
          m_longest(std::min(LONGEST_TRIED, static_cast<int>(core::LevelConfig::number(session.levelConfig(), "maxWordLength", 10))))
    {
        for (const auto& played : session.words()) {
            if (played.accepted()) {
                m_accepted.push_back(played.word);
            }
        }
    }

    // The chain of the first word that the session would accept, or an empty one.
    std::vector<core::Cell> find(const core::SpellChecker& spelling, const std::vector<std::string>& extraWords)
    {
        m_spelling = &spelling;
        m_extraWords = &extraWords;
        // If minWordLength is above LONGEST_TRIED or above maxWordLength, no pass runs and the
        // result is empty.
        for (int length = m_shortest; length <= m_longest; ++length) {
            for (int column = 0; column < static_cast<int>(m_session.columns().size()); ++column) {
                for (int row = 0; row < static_cast<int>(m_session.columns()[static_cast<std::size_t>(column)].size()); ++row) {
                    m_chain.clear();
                    m_onScreen.clear();
                    m_word.clear();
                    if (m_session.reachable({column, row}) && extend({column, row}, length)) {
                        return m_chain;
                    }
                }
            }
        }
        return {};
    }

private:
    // As the session judges neighbours: by distance from the bottom of each column.
    core::Cell onScreen(core::Cell cell) const
    {
        // Rows become negative, with the bottom tile at -1, so columns of different heights line
        // up: row 5 of a 6-tile column and row 3 of a 4-tile column both give -1.
        return {cell.column, cell.row - static_cast<int>(m_session.columns()[static_cast<std::size_t>(cell.column)].size())};
    }

    // On true the finished chain stays in m_chain for find() to return; on false m_chain,
    // m_onScreen and m_word are as they were on entry. The cell must already have passed
    // reachable(), because it indexes the grid here without a check.
    bool extend(core::Cell cell, int length)
    {
        const core::Cell shown = onScreen(cell);
        if (core::Placement::contains(m_onScreen, shown) ||
            (!m_onScreen.empty() && core::Placement::linkCode(m_onScreen, shown, m_diagonals).empty())) {
            return false;
        }
        // A letter's name may add more than one character, so undoing a step means going back to
        // this size, not dropping one character.
        const std::size_t wordSize = m_word.size();
        for (const char c : core::LetterTable::name(m_session.columns()[static_cast<std::size_t>(cell.column)][static_cast<std::size_t>(cell.row)].letter)) {
            m_word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        m_chain.push_back(cell);
        m_onScreen.push_back(shown);
        // Length counts tiles, not characters. Shorter chains are not checked here, as an earlier
        // pass has tried them.
        if (static_cast<int>(m_chain.size()) == length) {
            if (core::WordCheck::check(m_word, length, m_session.levelConfig(), false, *m_extraWords, *m_spelling, m_accepted).result) {
                return true;
            }
        } else {
            for (int dc = -1; dc <= 1; ++dc) {
                const int column = cell.column + dc;
                if (column < 0 || column >= static_cast<int>(m_session.columns().size())) {
                    continue;
                }
                const int size = static_cast<int>(m_session.columns()[static_cast<std::size_t>(column)].size());
                for (int dr = -1; dr <= 1; ++dr) {
                    // Turns the on-screen row back into an index of the neighbouring column:
                    // on-screen row -1 with dr 0 in a 4-tile column gives row 3. With dr 1 it
                    // gives 4, past the end, so reachable() has to come before extend().
                    const core::Cell next{column, shown.row + dr + size};
                    if ((dc != 0 || dr != 0) && m_session.reachable(next) && extend(next, length)) {
                        return true;
                    }
                }
            }
        }
        m_chain.pop_back();
        m_onScreen.pop_back();
        m_word.resize(wordSize);
        return false;
    }

    core::GameSession& m_session;
    bool m_diagonals;
    int m_shortest;
    int m_longest;
    std::vector<std::string> m_accepted;
    const core::SpellChecker* m_spelling = nullptr;
    const std::vector<std::string>* m_extraWords = nullptr;
    std::vector<core::Cell> m_chain;
    std::vector<core::Cell> m_onScreen;
    std::string m_word;
};

} // namespace

LegalGame LegalGame::play(core::GameSession& session, const core::SpellChecker& spelling,
                          const std::vector<std::string>& extraWords, int words, long long gameMs)
{
    for (int i = 0; i < words; ++i) {
        WordSearch search(session);
        const auto chain = search.find(spelling, extraWords);
        // The first word falls at 1000 ms and the last at four fifths of the game. For 40 words in
        // 120000 ms, i = 1 gives 1000 + 95000 / 39 = 3435 and i = 39 gives 96000. The max keeps a
        // one-word game from dividing by zero.
        const long long timeMs = 1000 + (gameMs * 4 / 5 - 1000) * i / std::max(1, words - 1);
        if (chain.empty() || !session.submit(chain, timeMs).accepted()) {
            throw std::runtime_error("the grid ran out of words after " + std::to_string(i) + " of " + std::to_string(words));
        }
    }
    return {session.wordData(), session.score(), words};
}

} // namespace glimmet::bench
