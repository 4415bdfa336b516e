// A depth-first walk of the grid's chains alongside the word list's DAWG, cut where no word goes on.
#include "core/BoardSolver.hpp"

#include "core/LetterTable.hpp"

#include <algorithm>
#include <unordered_map>

namespace glimmet::core {

namespace {


// Finds words by walking chains of touching tiles in step with the word list's graph. The
// constructor flattens the session's columns into tiles that know their neighbours by index. From
// each tile, run() starts a walk in which visit() adds one tile, goes on to its neighbours and
// takes its own additions back, while keep() holds the best chain per word. The chain's letters,
// cells, colours and multipliers grow and shrink together, so one index means the same tile in all
// of them. A Walk serves a single run(), which moves the results out.
struct Tile {
    Cell cell;
    int letter = 0;
    int colour = 0;
    int multiplier = 1;
    std::vector<int> neighbours;
};

class Walk {
public:
    Walk(const GameSession& session, const WordList& words)
        : m_words(words)
        , m_rules(session.rules())
    {
        const auto& columns = session.columns();
        std::vector<std::vector<int>> byColumn(columns.size());
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            for (int row = 0; row < static_cast<int>(columns[static_cast<std::size_t>(c)].size()); ++row) {
                const TileRecord& record = columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(row)];
                // Skipped tiles leave no gap in m_tiles, while row stays the record's own index,
                // so the cells still fit the session. The letter check also keeps the letter in
                // range for the character arithmetic in visit().
                if (!session.reachable({c, row}) || record.letter < 0 || record.letter >= LetterTable::LETTERS)
                    continue;
                byColumn[static_cast<std::size_t>(c)].push_back(static_cast<int>(m_tiles.size()));
                m_tiles.push_back({{c, row}, record.letter, record.colour, record.multiplier, {}});
            }
        // Neighbours sit in the same or the next column; the session decides which of them touch.
        for (auto& tile : m_tiles)
            for (int c = std::max(0, tile.cell.column - 1); c <= tile.cell.column + 1 && c < static_cast<int>(columns.size()); ++c)
                for (const int other : byColumn[static_cast<std::size_t>(c)])
                    if (session.neighbours(tile.cell, m_tiles[static_cast<std::size_t>(other)].cell))
                        tile.neighbours.push_back(other);
        m_used.assign(m_tiles.size(), 0);
    }

    std::vector<SolvedWord> run()
    {
        if (m_words.root() != WordList::NONE && m_rules.maxWordLength >= 1)
            for (int start = 0; start < static_cast<int>(m_tiles.size()); ++start)
                visit(start, m_words.root());
        // Sorting has to wait until the last visit: m_index holds positions in m_found, which the
        // sort makes stale.
        std::sort(m_found.begin(), m_found.end(), [](const SolvedWord& a, const SolvedWord& b) {
            return Scoring::ranksBefore(a.score.value, a.word, b.score.value, b.word);
        });
        return std::move(m_found);
    }

private:
    void visit(int index, WordList::Node node)
    {
        const Tile& tile = m_tiles[static_cast<std::size_t>(index)];
        WordList::Node next = WordList::NONE;
        bool isWord = false;
        // Nothing has been pushed or marked yet, so this return needs no undoing.
        if (!m_words.step(node, tile.letter, next, isWord))
            return;
        m_used[static_cast<std::size_t>(index)] = 1;
        m_word += static_cast<char>('a' + tile.letter);
        m_cells.push_back(tile.cell);
        m_colours.push_back(tile.colour);
        m_multipliers.push_back(tile.multiplier);
        const auto length = static_cast<double>(m_word.size());
        // A word may also begin a longer one, so keeping it does not end the walk: "cat" is kept
        // and the chain still goes on towards "cats".
        if (isWord && length >= m_rules.minWordLength)
            keep();
        if (next != WordList::NONE && length < m_rules.maxWordLength)
            for (const int neighbour : tile.neighbours)
                if (!m_used[static_cast<std::size_t>(neighbour)])
                    visit(neighbour, next);
        m_multipliers.pop_back();
        m_colours.pop_back();
        m_cells.pop_back();
        m_word.pop_back();
        m_used[static_cast<std::size_t>(index)] = 0;
    }

    void keep()
    {
        const ScoreBreakdown score = Scoring::score(m_word, m_colours, m_multipliers, true, false, m_rules);
        // For a new word, emplace stores m_found.size(), the index the push below fills. For a
        // known one it changes nothing and gives the earlier index; only a higher score replaces
        // that chain, so on a tie the first one found stays.
        const auto [at, added] = m_index.emplace(m_word, m_found.size());
        if (added)
            m_found.push_back({m_word, m_cells, m_colours, m_multipliers, score});
        else if (m_found[at->second].score.value < score.value)
            m_found[at->second] = {m_word, m_cells, m_colours, m_multipliers, score};
    }

    const WordList& m_words;
    const WordRules& m_rules;
    std::vector<Tile> m_tiles;
    std::vector<char> m_used;
    std::string m_word;
    std::vector<Cell> m_cells;
    std::vector<int> m_colours;
    std::vector<int> m_multipliers;
    std::vector<SolvedWord> m_found;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace

std::vector<SolvedWord> BoardSolver::solve(const GameSession& session, const WordList& words)
{
    return Walk(session, words).run();
}

} // namespace glimmet::core
