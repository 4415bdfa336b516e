// Entry rows and ranks. Equal scores share the best rank; an unsaved entry past its window counts with 0.
#include "server/Entries.hpp"

#include "server/SqlRead.hpp"

namespace glimmet::server {

namespace {

// read() takes these columns by position, so a change of order or a new column must be made in
// both places.
constexpr const char* COLUMNS = "id, tournament, player_key, language, opened_at, deadline, saved, score, words";
// The entries that stand in a tournament's ranking at a moment (bound: that moment).
constexpr const char* COUNTED = "(saved = 1 OR deadline < ?)";

Entry read(const SqlRow& row)
{
    Entry entry;
    entry.id = SqlRead::integer(row[0]);
    entry.tournament = SqlRead::integer(row[1]);
    entry.player = SqlRead::text(row[2]);
    entry.language = SqlRead::text(row[3]);
    entry.openedAt = SqlRead::integer(row[4]);
    entry.deadline = SqlRead::integer(row[5]);
    entry.saved = SqlRead::integer(row[6]) != 0;
    entry.score = SqlRead::integer(row[7]);
    entry.words = SqlRead::integer(row[8]);
    return entry;
}

std::optional<Entry> first(const std::vector<SqlRow>& rows)
{
    if (rows.empty())
        return std::nullopt;
    return read(rows[0]);
}

} // namespace

std::optional<Entry> Entries::find(SqlSession& session, long long id)
{
    return first(session.query(std::string("SELECT ") + COLUMNS + " FROM entries WHERE id = ?", {id}));
}

// At most one row can match: the conflict clause in open() relies on this pair being unique.
std::optional<Entry> Entries::of(SqlSession& session, long long tournament, const std::string& player)
{
    return first(session.query(std::string("SELECT ") + COLUMNS + " FROM entries WHERE tournament = ? AND player_key = ?",
        {tournament, player}));
}

// Only the five fields bound below are stored; the id, saved, score and words of the given entry
// are ignored, and the table fills in those columns.
std::optional<long long> Entries::open(SqlSession& session, const Entry& entry)
{
    // The insert is also the test for an earlier entry: on a conflict nothing is written and no id
    // comes back, so no separate lookup is needed first.
    const auto rows = session.query("INSERT INTO entries (tournament, player_key, language, opened_at, deadline) VALUES (?, ?, ?, ?, ?) "
                                    "ON CONFLICT (tournament, player_key) DO NOTHING RETURNING id",
        {entry.tournament, entry.player, entry.language, entry.openedAt, entry.deadline});
    if (rows.empty())
        return std::nullopt;
    return SqlRead::integer(rows[0][0]);
}

// The conditions sit in the update itself, so a second save changes nothing. The deadline is
// inclusive: with deadline 130 a save at 130 is taken and one at 131 is not, which is the very
// second COUNTED starts to count the unsaved entry. An unknown id also gives false.
bool Entries::save(SqlSession& session, long long id, long long score, long long words, long long now)
{
    // query() reports rows rather than a number of changes, so RETURNING is what shows whether the
    // update took hold.
    return !session
                .query("UPDATE entries SET saved = 1, score = ?, words = ?, saved_at = ? WHERE id = ? AND saved = 0 AND deadline >= ? "
                       "RETURNING id",
                    {score, words, now, id, now})
                .empty();
}

// The rank is one more than the number of strictly higher scores. With 50, 40, 40 and 30 counted,
// 40 has one above it and two equal, so it is rank 2 and tied. The score's own entry is expected
// among the equal ones, hence more than one for a tie.
Entries::Place Entries::place(SqlSession& session, long long tournament, long long score, long long now)
{
    // The values follow the order of the placeholders in the joined text; the moment comes last
    // because COUNTED is appended at the end.
    const auto rows = session.query(std::string("SELECT SUM(CASE WHEN score > ? THEN 1 ELSE 0 END), SUM(CASE WHEN score = ? THEN 1 ELSE 0 END) "
                                                "FROM entries WHERE tournament = ? AND ")
            + COUNTED,
        {score, score, tournament, now});
    return {1 + SqlRead::integer(rows[0][0]), SqlRead::integer(rows[0][1]) > 1};
}

long long Entries::total(SqlSession& session, long long tournament, long long now)
{
    return SqlRead::integer(
        session.query(std::string("SELECT COUNT(*) FROM entries WHERE tournament = ? AND ") + COUNTED, {tournament, now})[0][0]);
}

// Scores 50, 40, 40 and 30 give {50, 1}, {40, 2}, {30, 1}; adding up the entries above 30 places
// it at 1 + 1 + 2 = 4.
std::vector<Entries::ScoreCount> Entries::ranking(SqlSession& session, long long tournament, long long now)
{
    std::vector<ScoreCount> ranking;
    for (const SqlRow& row : session.query(
             std::string("SELECT score, COUNT(*) FROM entries WHERE tournament = ? AND ") + COUNTED + " GROUP BY score ORDER BY score DESC",
             {tournament, now}))
        ranking.push_back({SqlRead::integer(row[0]), SqlRead::integer(row[1])});
    return ranking;
}

std::vector<Entries::Listed> Entries::best(SqlSession& session, long long tournament, long long now, const std::string& player, int count)
{
    // One more than asked for: the last one listed is tied when the next one has its score.
    const auto rows = session.query(std::string("SELECT e.score, p.name, e.player_key FROM entries e JOIN players p ON p.player_key = e.player_key "
                                                "WHERE e.tournament = ? AND (e.saved = 1 OR e.deadline < ?) ORDER BY e.score DESC, e.id LIMIT ?"),
        {tournament, now, static_cast<long long>(count) + 1});
    std::vector<Listed> listed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Listed item;
        item.score = SqlRead::integer(rows[i][0]);
        item.name = SqlRead::text(rows[i][1]);
        // The key is only compared here and not copied into the item, so the list carries names
        // but no player keys.
        item.mine = SqlRead::text(rows[i][2]) == player;
        item.place.rank = static_cast<long long>(i) + 1;
        // Rows come sorted by score, so equal scores are neighbours and looking one back is
        // enough: 50, 40, 40, 30 get ranks 1, 2, 2, 4.
        if (i > 0 && listed[i - 1].score == item.score) {
            item.place.rank = listed[i - 1].place.rank;
            // The earlier item is marked too, since its tie shows only once the next row is read.
            item.place.tied = listed[i - 1].place.tied = true;
        }
        listed.push_back(item);
    }
    // The extra row goes only after the ties are marked: for a count of 2 over 50, 40, 40 the
    // second item stays tied although its equal is cut.
    if (static_cast<int>(listed.size()) > count)
        listed.resize(static_cast<std::size_t>(count));
    return listed;
}

// There is no moment here, so entries still pending take part with their stored score. All players
// sharing the maximum are returned, even when it is 0; without entries the maximum is NULL, which
// equals nothing, and the list is empty.
std::vector<std::string> Entries::leaders(SqlSession& session, long long tournament)
{
    std::vector<std::string> players;
    for (const SqlRow& row : session.query("SELECT player_key FROM entries WHERE tournament = ? AND score = "
                                           "(SELECT MAX(score) FROM entries WHERE tournament = ?) ORDER BY id",
             {tournament, tournament}))
        players.push_back(SqlRead::text(row[0]));
    return players;
}

} // namespace glimmet::server
