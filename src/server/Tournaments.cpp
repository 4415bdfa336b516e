// Opening, finding and settling tournaments.
#include "server/Tournaments.hpp"

#include "core/GridData.hpp"
#include "core/LevelConfig.hpp"
#include "core/TournamentGrid.hpp"
#include "server/Content.hpp"
#include "server/DayKey.hpp"
#include "server/Entries.hpp"
#include "server/Players.hpp"
#include "server/SqlRead.hpp"

#include <random>

namespace glimmet::server {

namespace {

// Opens tournaments when they fall due, settles those that are over, and looks them up. refresh()
// drives the first two inside the caller's transaction: it goes through the configured cycles,
// opens the next tournament of each cycle that has none running, then counts the wins of those
// past their last save. Several instances may do this on one database, so a unique key decides who
// opens and a flag decides who settles. The lookups share one column list and one row reader.
constexpr const char* TOURNAMENT_COLUMNS = "id, cycle_no, opens_at, closes_at, game_time, opened_day, params, title, grid";

// Columns are read by position, so these indices and the order in TOURNAMENT_COLUMNS must change
// together.
std::vector<Tournament> readTournaments(const std::vector<SqlRow>& rows)
{
    std::vector<Tournament> list;
    for (const SqlRow& row : rows) {
        Tournament& t = list.emplace_back();
        t.id = SqlRead::integer(row[0]);
        t.cycle = SqlRead::integer(row[1]);
        t.opensAt = SqlRead::integer(row[2]);
        t.closesAt = SqlRead::integer(row[3]);
        t.gameTime = SqlRead::integer(row[4]);
        t.day = SqlRead::text(row[5]);
        t.params = SqlRead::text(row[6]);
        t.title = SqlRead::text(row[7]);
        t.grid = SqlRead::text(row[8]);
    }
    return list;
}

// The clause is pasted into the SQL as it stands, so values go in as placeholders.
std::string select(const char* rest)
{
    return std::string("SELECT ") + TOURNAMENT_COLUMNS + " FROM tournaments " + rest;
}

// Each call of the device gives 32 bits; the first fills the upper half and the second the lower.
std::uint64_t newSeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

// An entry may be opened just before the close and then has a full game plus the grace period.
// settle() has the same sum in its SQL, so the two must be changed together.
long long Tournament::lastSave() const
{
    return closesAt + gameTime + Entries::GRACE_SECONDS;
}

Tournaments::Tournaments(std::vector<CycleConfig> cycles, std::shared_ptr<const Content> content)
    : m_cycles(std::move(cycles))
    , m_content(std::move(content))
{
}

// A second call with the same time changes nothing: the tournaments opened are still running, and
// the settled ones are marked.
void Tournaments::refresh(SqlSession& session, long long now) const
{
    for (const CycleConfig& cycle : m_cycles)
        openDue(session, cycle, now);
    settle(session, now);
}

nlohmann::json Tournaments::levelConfig(const Tournament& tournament) const
{
    return core::LevelConfig::fromParams(m_content->defaults(), tournament.params, static_cast<double>(tournament.gameTime));
}

void Tournaments::openDue(SqlSession& session, const CycleConfig& cycle, long long now) const
{
    const auto last = session.query("SELECT sequence_no, closes_at FROM tournaments WHERE cycle_no = ? ORDER BY sequence_no DESC LIMIT 1",
        {static_cast<long long>(cycle.cycle)});
    // Sequence 1 and the start below hold for a cycle without tournaments. With a length of 86400
    // and now at 100000 it starts at 86400. The length is a divisor here, so it must not be zero.
    long long sequence = 1;
    // The first of a cycle starts with the period holding now, counted from 1970, so a daily
    // tournament runs from midnight to midnight UTC.
    long long opensAt = now - now % cycle.length;
    if (!last.empty()) {
        const long long closedAt = SqlRead::integer(last[0][1]);
        // A tournament closing exactly now counts as closed, as it does in open(), so its
        // successor starts without a gap.
        if (closedAt > now)
            return;
        // Skipped periods use up no numbers. With a close at 1000, a length of 100 and now at
        // 1250, the next tournament opens at 1200 and closes at 1300, yet its number is just one
        // higher.
        sequence = SqlRead::integer(last[0][0]) + 1;
        // After a pause longer than a period the next one opens in the period holding now, so
        // no string of tournaments nobody could have played is made.
        opensAt = closedAt + (now - closedAt) / cycle.length * cycle.length;
    }

    // Filled just far enough for levelConfig(), which reads the params and the game time. The row
    // is written from the cycle instead.
    Tournament t;
    t.gameTime = cycle.time;
    t.params = cycle.params;
    const nlohmann::json rules = levelConfig(t);
    // Saved in the row beside the grid, as a signed number with the same 64 bits.
    const std::uint64_t seed = newSeed();
    const std::string grid = core::GridData::write(core::TournamentGrid::make(
        m_content->bag(), rules, m_content->columns(), core::TournamentGrid::recordsFor(rules, m_content->rows()), seed));
    // Another instance may have opened this one a moment ago: the unique (cycle, sequence) key
    // keeps theirs, and everybody reads the same row back.
    session.query("INSERT INTO tournaments (cycle_no, sequence_no, opens_at, closes_at, opened_day, game_time, params, title, seed, grid) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (cycle_no, sequence_no) DO NOTHING",
        {static_cast<long long>(cycle.cycle), sequence, opensAt, opensAt + cycle.length, DayKey::stored(opensAt),
            static_cast<long long>(cycle.time), cycle.params, cycle.title, static_cast<long long>(seed), grid});
}

// Takes tournaments strictly after their last save. A save at exactly that second is still
// accepted, so settling then could miss it.
void Tournaments::settle(SqlSession& session, long long now)
{
    const auto due = session.query(
        "SELECT id, closes_at FROM tournaments WHERE settled = 0 AND closes_at + game_time + ? < ? ORDER BY closes_at, id",
        {Entries::GRACE_SECONDS, now});
    for (const SqlRow& row : due) {
        const long long id = SqlRead::integer(row[0]);
        // Only the request whose update marks it settled counts its wins, on any instance.
        if (session.query("UPDATE tournaments SET settled = 1 WHERE id = ? AND settled = 0 RETURNING id", {id}).empty())
            continue;
        // A single leader is recorded as a sole winner, while several with the same top score are
        // each recorded as sharing it. With no leaders nothing is added, but the tournament stays
        // marked as settled.
        const auto leaders = Entries::leaders(session, id);
        for (const std::string& player : leaders)
            Players::addResult(session, player, leaders.size() == 1, id, SqlRead::integer(row[1]));
    }
}

std::optional<Tournament> Tournaments::find(SqlSession& session, long long id)
{
    auto list = readTournaments(session.query(select("WHERE id = ?"), {id}));
    if (list.empty())
        return std::nullopt;
    return list.front();
}

// The closing second is excluded: a tournament that closes at 2000 is open at 1999 but not at
// 2000. TournamentService::info() relies on the order by closing time.
std::vector<Tournament> Tournaments::open(SqlSession& session, long long now)
{
    return readTournaments(session.query(select("WHERE opens_at <= ? AND closes_at > ? ORDER BY closes_at, id"), {now, now}));
}

// The day must be in the form DayKey::stored() writes. It is the day of opening, so a tournament
// that runs over several days is found under its first day alone.
std::vector<Tournament> Tournaments::onDay(SqlSession& session, const std::string& day)
{
    return readTournaments(session.query(select("WHERE opened_day = ? ORDER BY opens_at, id"), {day}));
}

// Each day comes once, however many tournaments opened on it, and days whose tournaments are still
// open are included.
std::vector<std::string> Tournaments::days(SqlSession& session)
{
    std::vector<std::string> list;
    for (const SqlRow& row : session.query("SELECT DISTINCT opened_day FROM tournaments ORDER BY opened_day"))
        list.push_back(SqlRead::text(row[0]));
    return list;
}

} // namespace glimmet::server
