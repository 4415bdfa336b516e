// Playing words on one game's grid: the chain's legality, the verdict, the value, the refill, the tally.
#include "core/GameSession.hpp"

#include "core/ColumnRefill.hpp"
#include "core/LetterTable.hpp"

#include <algorithm>
#include <cctype>

namespace glimmet::core {

namespace {

// A null object: m_spelling is set to one of these in the constructor and again when setSpelling
// gets null, so submit can dereference the pointer without testing it.
class NoWords : public SpellChecker {
public:
    bool check(const std::string&) const override { return false; }
};

} // namespace

nlohmann::json SubmitResult::record() const
{
    // Built key by key: the nested initialiser lists copied every part of the record twice.
    nlohmann::json record = nlohmann::json::object();
    record["result"] = accepted();
    record["error"] = reason;
    record["word"] = word;
    record["colours"] = colours;
    record["multipliers"] = multipliers;
    // Starting from an explicit array keeps "positions" a list even when the entry has no cells.
    auto& positions = record["positions"] = nlohmann::json::array();
    for (const auto& cell : entry.positions) {
        auto& position = positions.emplace_back(nlohmann::json::object());
        position["x"] = cell.column;
        position["y"] = cell.row;
    }
    record["value"] = score.value;
    record["time"] = entry.time;
    return record;
}

nlohmann::json SubmitResult::wordRecord() const
{
    nlohmann::json record = nlohmann::json::object();
    record["word"] = word;
    record["multipliers"] = multipliers;
    record["colours"] = colours;
    record["value"] = score.value;
    return record;
}

// The initialisers run in the order the header declares the members, and that order matters:
// m_rules is read from the member m_levelConfig, as the one in setup has been moved away, and
// m_source is built from m_bag, m_random and m_levelConfig, which must exist by then.
GameSession::GameSession(Setup setup)
    : m_levelConfig(std::move(setup.levelConfig))
    , m_rules(WordRules::read(m_levelConfig))
    , m_fixed(setup.fixedGrid.has_value())
    , m_rowsShown(setup.rowsShown)
    , m_bag(std::move(setup.bag))
    , m_random(setup.seed)
    , m_source(m_bag, m_random, m_levelConfig)
    , m_spelling(std::make_shared<NoWords>())
{
    if (setup.fixedGrid) {
        m_columns = std::move(*setup.fixedGrid);
        // Every column as long as the first at most, as the grid data promises.
        const std::size_t rows = m_columns.empty() ? 0 : m_columns.front().size();
        // Cutting takes records off the end, which is the bottom of a column, and shorter columns
        // stay as they are: lengths 5, 7 and 4 become 5, 5 and 4.
        for (auto& column : m_columns)
            if (column.size() > rows)
                column.resize(rows);
    } else {
        // Column by column, top to bottom: the order of the draws is part of what a seed replays.
        m_columns.assign(static_cast<std::size_t>(std::max(0, setup.columns)), {});
        for (auto& column : m_columns)
            for (int row = 0; row < setup.rows; ++row)
                column.push_back(m_source.newTile());
    }
    restart();
}

void GameSession::setSpelling(std::shared_ptr<const SpellChecker> spelling)
{
    m_spelling = spelling ? std::move(spelling) : std::make_shared<NoWords>();
}

void GameSession::setKeywords(std::shared_ptr<KeywordTest> keywords)
{
    m_keywords = std::move(keywords);
}

// Rows count from the top of a column, so the reachable ones are its last m_rowsShown records.
// With 10 records and 6 rows shown, first is 4 and rows 4 to 9 can be reached; once the column is
// down to 5 records, first is 0 and all of them can.
bool GameSession::reachable(Cell cell) const
{
    if (cell.column < 0 || cell.column >= static_cast<int>(m_columns.size()))
        return false;
    const int length = static_cast<int>(m_columns[static_cast<std::size_t>(cell.column)].size());
    const int first = m_rowsShown < 0 ? 0 : std::max(0, length - m_rowsShown);
    return cell.row >= first && cell.row < length;
}

// Turns the row into a negative distance from the bottom, -1 being the lowest tile. In columns of
// 10 and 7 records, rows 9 and 6 both become -1 and so lie level. The column is used as an index
// unchecked, so the cell must have passed reachable first.
Cell GameSession::onScreen(Cell cell) const
{
    return {cell.column, cell.row - static_cast<int>(m_columns[static_cast<std::size_t>(cell.column)].size())};
}

bool GameSession::neighbours(Cell from, Cell to) const
{
    return Placement::adjacent(onScreen(from), onScreen(to), m_rules.diagonals);
}

bool GameSession::legalChain(const std::vector<Cell>& cells) const
{
    if (cells.empty())
        return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Has to come before the neighbours test, which indexes m_columns with both cells; the
        // previous cell was checked in the round before.
        if (!reachable(cells[i]))
            return false;
        // Searches only the cells before this one; finding it there means the chain uses a tile
        // twice.
        if (std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(i), cells[i]) != cells.begin() + static_cast<std::ptrdiff_t>(i))
            return false;
        if (i > 0 && !neighbours(cells[i - 1], cells[i]))
            return false;
    }
    return true;
}

// Works from the cheapest refusal to the lasting changes: chain, expected word, verdict, then
// score, word list, tally and grid. A refusal returns before any of those last four is touched.
// Positions refer to the grid as it is before this word's tiles leave, so a replay must submit the
// words in their original order.
SubmitResult GameSession::submit(const std::vector<Cell>& cells, long long timeMs)
{
    SubmitResult result;
    // Filled in before the first return, so that a refused word still reports the unchanged score
    // along with its time and cells.
    result.total = m_score;
    result.entry.time = timeMs;
    result.entry.positions = cells;
    if (!legalChain(cells)) {
        result.reason = "chain";
        return result;
    }
    result.colours.reserve(cells.size());
    result.multipliers.reserve(cells.size());
    for (const auto& cell : cells) {
        const TileRecord& tile = m_columns[static_cast<std::size_t>(cell.column)][static_cast<std::size_t>(cell.row)];
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        for (const char c : LetterTable::name(tile.letter))
            result.word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        result.colours.push_back(tile.colour);
        result.multipliers.push_back(tile.multiplier);
    }
    result.entry.word = result.word;

    // The length limits count tiles, whereas countWord goes by the characters of the word.
    const int count = static_cast<int>(cells.size());
    // The keyword test records the find, so it runs only for a word of an allowed length.
    const bool lengthOk = count >= m_rules.minWordLength && count <= m_rules.maxWordLength;
    const bool keyword = lengthOk && m_keywords && m_keywords->isKeyword(result.word);
    // The word was built in lower case, so an expected word must be set in lower case to match.
    if (!m_expectedWord.empty() && result.word != m_expectedWord) {
        result.reason = "expected";
        return result;
    }

    const WordVerdict verdict
        = WordCheck::check(result.word, count, m_rules, keyword, m_extraWords, *m_spelling, m_acceptedWords);
    result.reason = verdict.error;
    // A misspelt word goes on from here: it is scored, listed and counted like an accepted one,
    // but keeps its tiles on the grid. Other errors leave with the default verdict Refused and id
    // -1.
    if (!verdict.result && verdict.error != "spelling")
        return result;

    result.verdict = verdict.result ? SubmitResult::Verdict::Accepted : SubmitResult::Verdict::Misspelt;
    result.entry.accepted = verdict.result;
    result.score = Scoring::score(result.word, result.colours, result.multipliers, verdict.result, keyword, m_rules);
    m_score = Scoring::add(m_score, result.score.value);
    result.total = m_score;
    // Taken before the push, so the id is the word's index in m_words, which the tally relies on.
    // The list keeps a copy, so every field has to be set by now.
    result.id = static_cast<int>(m_words.size());
    m_words.push_back(result);
    countWord(m_words.back());
    if (result.accepted()) {
        m_acceptedWords.insert(result.word);
        removeTiles(cells);
    }
    return result;
}

void GameSession::removeTiles(const std::vector<Cell>& cells)
{
    // Column by column in the order the word entered them: the order of the refill's draws.
    for (auto first = cells.begin(); first != cells.end(); ++first) {
        // Skips a column an earlier cell already dealt with, so cells in columns 3, 4, 3 refill 3
        // and then 4. Each column must be refilled once with all its marks together, because a
        // refill can move the rows the remaining cells refer to.
        if (std::any_of(cells.begin(), first, [&](const Cell& seen) { return seen.column == first->column; }))
            continue;
        auto& column = m_columns[static_cast<std::size_t>(first->column)];
        m_deleted.assign(column.size(), false);
        for (const auto& cell : cells)
            if (cell.column == first->column)
                m_deleted[static_cast<std::size_t>(cell.row)] = true;
        ColumnRefill::refill(column, m_deleted, m_fixed ? nullptr : &m_source);
    }
}

// Draws continue the session's random stream, column by column and top to bottom, so this order
// also decides what later draws yield.
void GameSession::newLetters()
{
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        auto& column = m_columns[static_cast<std::size_t>(c)];
        for (int row = 0; row < static_cast<int>(column.size()); ++row)
            if (reachable({c, row}))
                column[static_cast<std::size_t>(row)].letter = m_bag.draw(m_random);
    }
}

// Leaves the grid and the random stream where they are. The tally must be reset together with
// m_words, since its longest and best are indices into that list.
void GameSession::restart()
{
    m_words.clear();
    m_acceptedWords.clear();
    m_score = 0;
    m_tally = {};
}

// Must run after the word is in m_words, because the comparisons below look words up there by id.
void GameSession::countWord(const SubmitResult& result)
{
    const long long value = result.score.value;
    // The value decides here, not the verdict: a word worth 0 or less counts as wrong and enters
    // none of the other statistics.
    if (value <= 0) {
        ++m_tally.wrong;
        return;
    }
    const std::size_t length = result.word.size();
    ++m_tally.words;
    m_tally.letters += static_cast<long long>(length);
    // The length itself is the index, so a first word of 5 characters grows the list to 6 entries.
    if (m_tally.byLength.size() <= length)
        m_tally.byLength.resize(length + 1, 0);
    ++m_tally.byLength[length];
    if (result.score.flush)
        ++m_tally.flushes;
    // Ties keep the earlier word.
    const auto played = [this](int id) -> const SubmitResult& { return m_words[static_cast<std::size_t>(id)]; };
    if (m_tally.longest < 0 || played(m_tally.longest).word.size() < length)
        m_tally.longest = result.id;
    if (m_tally.best < 0 || played(m_tally.best).score.value < value)
        m_tally.best = result.id;
}

// These keys do not include "score" and "wordlist", which GoalCheck::check also reads.
nlohmann::json GameSession::gameStatistics() const
{
    json stats = json::object();
    stats["words"] = m_tally.words;
    stats["letters"] = m_tally.letters;
    stats["words-wrong"] = m_tally.wrong;
    stats["flushes"] = m_tally.flushes;
    for (std::size_t length = 0; length < m_tally.byLength.size(); ++length)
        if (m_tally.byLength[length] > 0)
            stats["word-ln-" + std::to_string(length)] = m_tally.byLength[length];
    if (m_tally.longest >= 0)
        stats["word-long"] = m_words[static_cast<std::size_t>(m_tally.longest)].wordRecord();
    if (m_tally.best >= 0)
        stats["word-best"] = m_words[static_cast<std::size_t>(m_tally.best)].wordRecord();
    return stats;
}

std::vector<nlohmann::json> GameSession::correctWords() const
{
    // Sorting pointers avoids moving whole results about; they stay valid because m_words does not
    // change here. Words that rank equal keep the order of play.
    std::vector<const SubmitResult*> correct;
    for (const auto& played : m_words)
        if (played.accepted())
            correct.push_back(&played);
    std::stable_sort(correct.begin(), correct.end(), [](const SubmitResult* a, const SubmitResult* b) {
        return Scoring::ranksBefore(a->score.value, a->word, b->score.value, b->word);
    });
    std::vector<json> records;
    for (const auto* played : correct)
        records.push_back(played->record());
    return records;
}

// Misspelt words are written too, in order of play; refused ones never entered m_words.
std::string GameSession::wordData() const
{
    std::vector<WordEntry> entries;
    for (const auto& played : m_words)
        entries.push_back(played.entry);
    return WordData::write(entries);
}

} // namespace glimmet::core
