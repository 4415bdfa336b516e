// One game's rules state: the grid of tile records, the words played, the score and the statistics.
// The game's grid and bars only show what it decides; a replay runs the same code with no display.
#pragma once

#include "core/GridData.hpp"
#include "core/LetterBag.hpp"
#include "core/Placement.hpp"
#include "core/Random.hpp"
#include "core/Scoring.hpp"
#include "core/TileSource.hpp"
#include "core/WordCheck.hpp"
#include "core/WordData.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace glimmet::core {

struct SubmitResult {
    enum class Verdict { Accepted, Misspelt, Refused };

    Verdict verdict = Verdict::Refused;
    // "" when accepted, "spelling" when misspelt; a refusal says why: "repeat", "short", "long",
    // "dictionary" (no dictionary loaded to judge it), "chain" (not a chain a player could trace)
    // or "expected" (not the word the game waits for).
    std::string reason;
    std::string word;
    std::vector<int> colours;
    std::vector<int> multipliers;
    // Value 0 for a refused word.
    ScoreBreakdown score;
    long long total = 0;
    // Place among the words played; -1 for a word that was not recorded (a refusal).
    int id = -1;
    // The word's item of the word data string.
    WordEntry entry;

    bool accepted() const { return verdict == Verdict::Accepted; }
    bool recorded() const { return id >= 0; }
    // The word record the game shows and lists: {result, error, word, colours, multipliers,
    // positions [{x, y}], value, time}.
    nlohmann::json record() const;
    // The record under which the word records (word-long, word-best) keep it: {word, multipliers,
    // colours, value}.
    nlohmann::json wordRecord() const;
};

class GameSession {
public:
    using json = nlohmann::json;

    struct Setup {
        json levelConfig = json::object();
        // A fixed grid (tournament, tutorial) only gets shorter; without one the grid is random.
        std::optional<GridColumns> fixedGrid;
        // Size of a random grid.
        int columns = 15;
        int rows = 10;
        // The bottom rows of each column a player can reach; -1 for all.
        int rowsShown = -1;
        // Letters of a random grid and of a replay's new letters.
        LetterBag bag;
        // Seed of the session's own rules stream.
        std::uint64_t seed = 0;
    };

    explicit GameSession(Setup setup);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Null goes back to a dictionary that knows no word.
    void setSpelling(std::shared_ptr<const SpellChecker> spelling);
    // Null: no word is a keyword.
    void setKeywords(std::shared_ptr<KeywordTest> keywords);
    // Words accepted beyond the dictionary.
    void setExtraWords(std::vector<std::string> words) { m_extraWords = std::move(words); }
    // While set, only this word can be submitted (the tutorial's guided words); "" lifts it.
    void setExpectedWord(std::string word) { m_expectedWord = std::move(word); }

    // cells in record positions (column, index of the record in its column), as the word data
    // string keeps them; timeMs since the game started. An accepted word's tiles leave the grid.
    SubmitResult submit(const std::vector<Cell>& cells, long long timeMs);

    // A replay: every record a player can see gets a new letter; colours and multipliers stay.
    void newLetters();
    // A new game on this grid: no words, a score of 0, the statistics reset.
    void restart();

    const json& levelConfig() const { return m_levelConfig; }
    const WordRules& rules() const { return m_rules; }
    const GridColumns& columns() const { return m_columns; }
    bool fixedGrid() const { return m_fixed; }
    // Whether a record position holds a tile a player can reach.
    bool reachable(Cell cell) const;
    // Whether a chain may go from one reachable record position to the other, as the screen shows them.
    bool neighbours(Cell from, Cell to) const;

    long long score() const { return m_score; }
    const std::vector<SubmitResult>& words() const { return m_words; }
    // The statistics record: words, letters, words-wrong, flushes, word-ln-N, word-long, word-best.
    json gameStatistics() const;
    // The accepted word records, best first: value descending, then shorter, then alphabetical.
    std::vector<json> correctWords() const;
    std::string wordData() const;

private:
    // Columns of a fixed grid that ran short sit on the bottom of the screen: neighbours are
    // judged by the distance from the bottom, not by the record index.
    Cell onScreen(Cell cell) const;
    bool legalChain(const std::vector<Cell>& cells) const;
    void removeTiles(const std::vector<Cell>& cells);
    void countWord(const SubmitResult& result);

    json m_levelConfig;
    WordRules m_rules;
    bool m_fixed = false;
    int m_rowsShown = -1;
    LetterBag m_bag;
    Random m_random;
    TileSource m_source;
    GridColumns m_columns;
    std::shared_ptr<const SpellChecker> m_spelling;
    std::shared_ptr<KeywordTest> m_keywords;
    std::vector<std::string> m_extraWords;
    std::string m_expectedWord;

    std::vector<SubmitResult> m_words;
    // The accepted ones among them, for the repeat check, kept as they come rather than gathered for every word:
    // a set, as a long game's check would otherwise compare with every word played.
    std::unordered_set<std::string> m_acceptedWords;
    long long m_score = 0;
    // The statistics as counted, made into their record only when asked for: every word counts.
    struct Tally {
        long long words = 0;
        long long letters = 0;
        long long wrong = 0;
        long long flushes = 0;
        // By length in bytes; a length with no word is no field.
        std::vector<long long> byLength;
        // Places in m_words; -1 before the first scoring word.
        int longest = -1;
        int best = -1;
    };
    Tally m_tally;
    // The marks of the records a word takes out of one column, kept between words.
    std::vector<bool> m_deleted;
};

} // namespace glimmet::core
