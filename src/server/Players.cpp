// Player rows: the salt, names, and the win record.
#include "server/Players.hpp"

#include "server/AccessId.hpp"
#include "server/DayKey.hpp"
#include "server/SqlRead.hpp"

#include <stdexcept>

namespace glimmet::server {

// Runs its statements on the session it is handed and opens no transaction itself, so the caller
// decides what commits together. A player must have passed through remember before addResult,
// which updates an existing row and silently changes nothing without one. What addResult stores as
// the latest tournament is what winRecord later joins on.
std::string Players::salt(SqlSession& session)
{
    static constexpr const char* NAME = "player-key-salt";
    // Two instances starting on a new database both offer a salt; the first one stays.
    session.query("INSERT INTO settings (name, value) VALUES (?, ?) ON CONFLICT (name) DO NOTHING",
        {std::string(NAME), AccessId::newSalt()});
    // Read back rather than returned from above: when the insert met an existing row, the new salt
    // was dropped and the stored one counts.
    const auto rows = session.query("SELECT value FROM settings WHERE name = ?", {std::string(NAME)});
    if (rows.empty())
        throw std::runtime_error("the database holds no salt for access ids");
    return SqlRead::text(rows[0][0]);
}

void Players::remember(SqlSession& session, const std::string& player, const std::string& name)
{
    session.query("INSERT INTO players (player_key, name) VALUES (?, ?) "
                  "ON CONFLICT (player_key) DO UPDATE SET name = excluded.name WHERE players.name <> excluded.name",
        {player, name});
}

nlohmann::json Players::winRecord(SqlSession& session, const std::string& player)
{
    nlohmann::json record = {{"wins", 0}, {"draws", 0}};
    // The outer joins keep the player's row when no tournament is linked yet, so wins and draws
    // still come back.
    const auto rows = session.query(
        "SELECT p.wins, p.draws, t.opened_day, t.title, t.cycle_no, e.score FROM players p "
        "LEFT JOIN tournaments t ON t.id = p.latest_tournament "
        "LEFT JOIN entries e ON e.tournament = t.id AND e.player_key = p.player_key WHERE p.player_key = ?",
        {player});
    if (rows.empty())
        return record;
    const SqlRow& row = rows[0];
    record["wins"] = SqlRead::integer(row[0]);
    record["draws"] = SqlRead::integer(row[1]);
    // A NULL opening day means no tournament was joined. With a tournament but no entry, the score
    // reads as 0.
    if (!std::holds_alternative<std::nullptr_t>(row[2]))
        record["latest"] = {{"date", DayKey::shown(SqlRead::text(row[2]))}, {"title", SqlRead::text(row[3])},
            {"cycle", SqlRead::integer(row[4])}, {"score", SqlRead::integer(row[5])}};
    return record;
}

void Players::addResult(SqlSession& session, const std::string& player, bool win, long long tournament, long long closesAt)
{
    // With a latest tournament closing at 200, a result closing at 100 is counted but leaves the
    // link alone; one closing at 200 or later takes it over.
    session.query("UPDATE players SET wins = wins + ?, draws = draws + ?, latest_tournament = CASE "
                  "WHEN latest_tournament IS NULL OR (SELECT t.closes_at FROM tournaments t WHERE t.id = players.latest_tournament) <= ? "
                  "THEN ? ELSE latest_tournament END WHERE player_key = ?",
        {win ? 1LL : 0LL, win ? 0LL : 1LL, closesAt, tournament, player});
}

} // namespace glimmet::server
