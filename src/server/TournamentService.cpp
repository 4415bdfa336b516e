// The service's actions. Nothing a client sends is trusted: ids are digested, names cleaned, and a
// saved entry is replayed on the tournament's own grid and rules before its score is stored.
#include "server/TournamentService.hpp"

#include "core/EntryReplay.hpp"
#include "core/GridData.hpp"
#include "server/AccessId.hpp"
#include "server/Content.hpp"
#include "server/DayKey.hpp"
#include "server/PlayerName.hpp"
#include "server/Players.hpp"
#include "server/Schema.hpp"
#include "server/ServerLog.hpp"

#include <algorithm>
#include <array>

namespace glimmet::server {

namespace {

using json = nlohmann::json;

// Turns one request into one Answer. handle() checks the action, id and name, dispatch() applies
// the write limit and picks a method, and that method checks its own fields before it opens a
// transaction. There begin() comes first, so that due tournaments are opened and settled before
// anything is read. Refusals are ordinary Answers with a code, while exceptions travel up to
// handle() and become "server-error". A database may run a transaction's callback again, so the
// request callbacks start by clearing the result they set.
constexpr std::array<std::string_view, 6> ACTIONS = {"tournament-info", "tournament-entry-init", "tournament-entry-save",
    "tournament-list", "tournament-results", "tournament-grid"};

// The HTTP status stays 200: a caller that wants another sets it on the returned Answer.
Answer refused(std::string code, json response = json::object())
{
    Answer answer;
    answer.code = std::move(code);
    answer.response = std::move(response);
    return answer;
}

Answer badField(const char* field)
{
    return refused("bad-field", {{"field", field}});
}

} // namespace

// The database and the clock are held by reference and must outlive the service. The tournaments
// take m_content, not the parameter, which has been moved from by then; this relies on m_content
// being declared before m_tournaments.
TournamentService::TournamentService(Database& database, std::shared_ptr<const Content> content, const ServiceConfig& config, const Clock& clock)
    : m_database(database)
    , m_content(std::move(content))
    , m_config(config)
    , m_clock(clock)
    , m_tournaments(config.cycles, m_content)
    , m_writes(config.writesPerMinute, 60)
{
    // The upgrade has to finish before the transaction below, which already works on the upgraded
    // tables.
    Schema::upgrade(m_database);
    m_database.transaction([&](SqlSession& session) { m_salt = Players::salt(session); });
}

bool TournamentService::knows(std::string_view action)
{
    return std::find(ACTIONS.begin(), ACTIONS.end(), action) != ACTIONS.end();
}

Answer TournamentService::handle(std::string_view action, const FormFields& fields)
{
    // Stays empty until both id and name have passed, and the log then shows "-" for the player.
    std::string player;
    Answer answer;
    try {
        // Returns at once, so an unknown action leaves no "refused" line in the log.
        if (!knows(action)) {
            answer = refused("unknown-action");
            answer.status = 404;
            return answer;
        }
        const std::string* id = fields.text("id");
        const std::string* name = fields.text("name");
        if (!id || !AccessId::valid(*id))
            answer = badField("id");
        else if (!name)
            answer = badField("name");
        else {
            // The raw id goes no further than this line: the methods below know the player by the
            // key made from it and the salt.
            const Caller caller{AccessId::key(m_salt, *id), PlayerName::clean(*name, static_cast<std::size_t>(m_config.nameLength))};
            player = caller.player;
            // The clock is read once per request. With two readings a tournament could count as
            // open in one step and closed in the next.
            answer = dispatch(action, caller, fields, m_clock.now());
        }
    } catch (const std::exception& e) {
        // The details go to the log alone; the client gets just the code.
        ServerLog::write("error", std::string(action) + ": " + e.what());
        answer = refused("server-error");
        answer.status = 500;
        return answer;
    }
    if (answer.code != "OK")
        // The player's key is a digest: a prefix names the player in the log without the id.
        ServerLog::write("refused", std::string(action) + " " + answer.code + " player " + (player.empty() ? "-" : player.substr(0, 12)) + " "
                + answer.response.dump());
    return answer;
}

Answer TournamentService::dispatch(std::string_view action, const Caller& caller, const FormFields& fields, long long now)
{
    if (action == "tournament-entry-init" || action == "tournament-entry-save") {
        // Both entry actions draw on the same allowance of the player, and they do so before their
        // fields are checked, so malformed writes pass through the limit too. The wait goes out
        // twice: in the response, and in retryAfter.
        if (const long long wait = m_writes.take(caller.player, now); wait > 0) {
            Answer answer = refused("rate-limited", {{"retry-after", wait}});
            answer.status = 429;
            answer.retryAfter = wait;
            return answer;
        }
        return action == "tournament-entry-init" ? init(caller, fields, now) : save(caller, fields, now);
    }
    if (action == "tournament-info")
        return info(caller, fields, now);
    if (action == "tournament-list")
        return list(caller, now);
    if (action == "tournament-grid")
        return grid(caller, fields, now);
    // Whatever matches no name above ends here, so a new action needs a branch in this method as
    // well as its name in ACTIONS.
    return results(caller, fields, now);
}

// Even the actions that just read come through here, so each of them may write: a tournament is
// opened or settled inside the transaction of a request that finds it due.
void TournamentService::begin(SqlSession& session, const Caller& caller, long long now) const
{
    m_tournaments.refresh(session, now);
    Players::remember(session, caller.player, caller.name);
}

// A refusal is returned, not thrown, so the transaction still commits and what begin() wrote is
// kept.
Answer TournamentService::onTournament(const Caller& caller, long long id, long long now,
    const std::function<Answer(SqlSession&, const Tournament&)>& work)
{
    Answer answer;
    m_database.transaction([&](SqlSession& session) {
        // A run the database rolled back to run again may have set it already.
        answer = Answer();
        begin(session, caller, now);
        const auto tournament = Tournaments::find(session, id);
        answer = tournament ? work(session, *tournament) : refused("no-tournament");
    });
    return answer;
}

json TournamentService::record(SqlSession& session, const Tournament& tournament, const std::optional<Entry>& entry, long long now, bool full) const
{
    // Status 0 stands for a player without an entry. The entry is dereferenced below just for
    // status 2, which an absent one cannot have.
    const int status = entry ? entry->status(now) : 0;
    json record = {{"id", tournament.id}, {"cycle", tournament.cycle}, {"date", DayKey::shown(tournament.day)}, {"title", tournament.title},
        {"time", tournament.gameTime}, {"seconds-left", tournament.secondsLeft(now)}, {"user-status", status}};
    if (full) {
        record["grid"] = tournament.grid;
        record["params"] = tournament.params;
    }
    if (status == 2)
        record["entry"] = entryRecord(session, *entry, now);
    return record;
}

// The place is worked out at the time of the call from the score, not stored with the entry. A
// tied third place gives position 3 and suffix "=".
json TournamentService::entryRecord(SqlSession& session, const Entry& entry, long long now)
{
    const Entries::Place place = Entries::place(session, entry.tournament, entry.score, now);
    return {{"position", place.rank}, {"suffix", place.tied ? "=" : ""}, {"score", entry.score}, {"words", entry.words}};
}

Answer TournamentService::info(const Caller& caller, const FormFields& fields, long long now)
{
    const std::string* fullData = fields.text("fullData");
    if (!fullData || (*fullData != "0" && *fullData != "1"))
        return badField("fullData");
    Answer answer;
    m_database.transaction([&](SqlSession& session) {
        // A run the database rolled back to run again may have set it already.
        answer = Answer();
        begin(session, caller, now);
        const auto open = Tournaments::open(session, now);
        if (open.empty()) {
            answer = refused("no-tournament");
            return;
        }
        // The one the player can still play that closes soonest; else the one with the player's
        // pending entry; else the one closing soonest.
        std::optional<std::size_t> playable;
        std::optional<std::size_t> pending;
        std::vector<std::optional<Entry>> entries;
        // The tournaments come sorted by closing time, so the first match of each kind is the one
        // that closes soonest. One element is added to entries per round, which keeps both lists
        // on the same index.
        for (std::size_t i = 0; i < open.size(); ++i) {
            entries.push_back(Entries::of(session, open[i].id, caller.player));
            const int status = entries[i] ? entries[i]->status(now) : 0;
            // More time must be left than a game takes. With a game time of 180, 181 seconds left
            // counts as playable and 180 does not, although init() would still open an entry at
            // exactly 180.
            if (status == 0 && open[i].secondsLeft(now) > open[i].gameTime && !playable)
                playable = i;
            if (status == 1 && !pending)
                pending = i;
        }
        // Index 0 exists because an empty list has already been refused.
        const std::size_t chosen = playable ? *playable : pending ? *pending : 0;
        answer.response = {{"tournament", record(session, open[chosen], entries[chosen], now, *fullData == "1")},
            {"user", {{"results", Players::winRecord(session, caller.player)}}}};
    });
    return answer;
}

// The fields are checked before the transaction, so a malformed request takes no write lock.
Answer TournamentService::init(const Caller& caller, const FormFields& fields, long long now)
{
    const auto id = fields.integer("tournament");
    if (!id)
        return badField("tournament");
    const std::string* language = fields.text("dictionary");
    if (!language || !m_content->spelling(*language))
        return badField("dictionary");
    return onTournament(caller, *id, now, [&](SqlSession& session, const Tournament& tournament) {
        std::optional<Entry> entry = Entries::of(session, tournament.id, caller.player);
        // The status as it was before this call: a pending or saved entry shows as such, and the
        // game turns the player away.
        std::optional<Entry> before = entry;
        const long long left = tournament.secondsLeft(now);
        // A whole game must still fit before the close: with a game time of 180, an entry is
        // opened at 180 seconds left but not at 179.
        if (!entry && left > 0 && left >= tournament.gameTime) {
            Entry opened;
            opened.tournament = tournament.id;
            opened.player = caller.player;
            opened.language = *language;
            opened.openedAt = now;
            // The player gets the game time plus the grace period from now, but no later than the
            // tournament's last save. Settling waits for that same moment, so a deadline beyond it
            // would let a score in after the wins were counted.
            opened.deadline = std::min(now + tournament.gameTime + Entries::GRACE_SECONDS, tournament.lastSave());
            // No id comes back when the player already has an entry here.
            if (const auto newId = Entries::open(session, opened)) {
                opened.id = *newId;
                entry = opened;
            } else {
                // Opened by a request of the same player a moment ago.
                entry = before = Entries::of(session, tournament.id, caller.player);
            }
        }
        // Built from `before`, so a newly opened entry still shows user-status 0 while entry-id
        // already carries its number. The this-> is needed because the local variable hides the
        // method of the same name.
        json record = this->record(session, tournament, before, now, true);
        // Zero tells the game that no entry was opened, for example because too little time was
        // left.
        record["entry-id"] = entry ? entry->id : 0;
        Answer answer;
        answer.response = {{"tournament", record}};
        return answer;
    });
}

// Works in three steps: a short transaction for the checks, the replay with no lock held, and a
// second transaction that stores the result. The entry can change between the two, so the second
// one has to be ready for a save that fails.
Answer TournamentService::save(const Caller& caller, const FormFields& fields, long long now)
{
    const auto tournamentId = fields.integer("tournament");
    if (!tournamentId)
        return badField("tournament");
    const auto entryId = fields.integer("entry");
    if (!entryId)
        return badField("entry");
    const auto claimed = fields.integer("score");
    if (!claimed)
        return badField("score");
    const std::string* scoreData = fields.text("scoreData");
    if (!scoreData)
        return badField("scoreData");

    std::optional<Answer> refusal;
    Tournament tournament;
    Entry entry;
    m_database.transaction([&](SqlSession& session) {
        refusal.reset();
        begin(session, caller, now);
        const auto found = Tournaments::find(session, *tournamentId);
        if (!found) {
            refusal = refused("no-tournament");
            return;
        }
        // The entry must belong to both this caller and this tournament: its number alone gives no
        // access.
        const auto stored = Entries::find(session, *entryId);
        // Another player's entry reads exactly as one that does not exist.
        if (!stored || stored->player != caller.player || stored->tournament != found->id)
            refusal = refused("no-entry");
        else if (stored->saved)
            refusal = refused("entry-saved-already");
        else if (now > stored->deadline)
            refusal = refused("late");
        // Copied out because the replay and the second transaction need both after this callback
        // has returned.
        tournament = *found;
        if (stored)
            entry = *stored;
    });
    if (refusal)
        return *refusal;

    // The replay runs outside any transaction: other requests need not wait for it.
    core::EntryReplay::Setup setup;
    setup.levelConfig = m_tournaments.levelConfig(tournament);
    setup.grid = core::GridData::parse(tournament.grid).columns;
    setup.rowsShown = m_content->rows();
    setup.spelling = m_content->spelling(entry.language);
    setup.keywords = m_content->keywords();
    setup.extraWords = m_content->extraWords();
    // What the deadline grants beyond the game itself, in milliseconds. Opened at 1000 with a game
    // time of 180 and a deadline of 1210, the entry has 30 seconds to spare, so 30000. The zero
    // keeps a shorter deadline from giving a negative allowance.
    setup.pauseAllowanceMs = std::max(0LL, entry.deadline - entry.openedAt - tournament.gameTime) * 1000;
    // init() accepted this language when the entry was opened, but the content loaded now may lack
    // it. That is no mistake of the player's, so it is thrown and ends as "server-error".
    if (!setup.spelling)
        throw std::runtime_error("the dictionary \"" + entry.language + "\" of entry " + std::to_string(entry.id) + " cannot be loaded any more");
    const core::EntryReplay::Result replay = core::EntryReplay::run(setup, *scoreData);
    if (!replay.ok())
        return refused("replay-refused", {{"word", replay.word}, {"reason", replay.reason}});
    // The claimed score is used for this comparison and nothing else; what gets stored is the
    // replayed one.
    if (replay.score != *claimed)
        return refused("score-mismatch", {{"claimed", *claimed}, {"replayed", replay.score}});

    Answer answer;
    m_database.transaction([&](SqlSession& session) {
        answer = Answer();
        begin(session, caller, now);
        // The time passed is that of the request's arrival, so the seconds spent on the replay do
        // not count against the player.
        if (!Entries::save(session, entry.id, replay.score, replay.words, now)) {
            // A second save of the same entry won the race, or the deadline passed meanwhile.
            const auto stored = Entries::find(session, entry.id);
            answer = refused(stored && stored->saved ? "entry-saved-already" : "late");
            return;
        }
        // The local copy is brought level with the stored row, because entryRecord() below takes
        // score and words from it.
        entry.saved = true;
        entry.score = replay.score;
        entry.words = replay.words;
        // As the entry stood when the save arrived, so that the game's own check passes.
        json record = this->record(session, tournament, std::nullopt, now, true);
        // record() was given no entry and wrote status 0, so the status is replaced and the entry
        // added by hand.
        record["user-status"] = 1;
        // A save may arrive after the close but within its deadline, when no seconds are left. It
        // then reports 1.
        record["seconds-left"] = std::max(1LL, tournament.secondsLeft(now));
        // Comes after the save and in the same transaction, so the place is worked out with this
        // score already stored.
        record["entry"] = entryRecord(session, entry, now);
        answer.response = {{"entry-saved", "OK"}, {"tournament", record}};
    });
    return answer;
}

Answer TournamentService::list(const Caller& caller, long long now)
{
    Answer answer;
    m_database.transaction([&](SqlSession& session) {
        answer = Answer();
        begin(session, caller, now);
        // An explicit array, so that having no days gives [] and not null.
        json items = json::array();
        for (const std::string& day : Tournaments::days(session))
            items.push_back(DayKey::shown(day));
        answer.response = {{"items", items}};
    });
    return answer;
}

// The date is parsed to the stored form for the lookup, while the answer repeats the client's own
// text. A valid day without tournaments is no error: it gets an empty list.
Answer TournamentService::results(const Caller& caller, const FormFields& fields, long long now)
{
    const std::string* date = fields.text("date");
    const auto day = date ? DayKey::parse(*date) : std::nullopt;
    if (!day)
        return badField("date");
    Answer answer;
    m_database.transaction([&](SqlSession& session) {
        answer = Answer();
        begin(session, caller, now);
        json tournaments = json::array();
        for (const Tournament& tournament : Tournaments::onDay(session, *day)) {
            json result = {{"id", tournament.id}, {"cycle", tournament.cycle}, {"title", tournament.title},
                {"seconds-left", tournament.secondsLeft(now)}, {"entries-total", Entries::total(session, tournament.id, now)}};
            // A player whose entry is still pending gets no "me", since there is no place to show
            // yet.
            if (const auto mine = Entries::of(session, tournament.id, caller.player); mine && mine->status(now) == 2) {
                const Entries::Place place = Entries::place(session, tournament.id, mine->score, now);
                result["me"] = {{"rank", place.rank}, {"suffix", place.tied ? "=" : ""}};
            }
            json entries = json::array();
            // The player's key is passed along so that the player's own row can be marked; the
            // keys themselves do not go into the answer.
            for (const Entries::Listed& listed : Entries::best(session, tournament.id, now, caller.player, LISTED_ENTRIES))
                entries.push_back({{"rank", listed.place.rank}, {"suffix", listed.place.tied ? "=" : ""}, {"name", listed.name},
                    {"score", listed.score}, {"me", listed.mine ? "1" : "0"}});
            result["entries"] = entries;
            tournaments.push_back(result);
        }
        answer.response = {{"date", *date}, {"tournaments", tournaments}, {"user", {{"results", Players::winRecord(session, caller.player)}}}};
    });
    return answer;
}

Answer TournamentService::grid(const Caller& caller, const FormFields& fields, long long now)
{
    const auto id = fields.integer("tournament");
    if (!id)
        return badField("tournament");
    return onTournament(caller, *id, now, [&](SqlSession& session, const Tournament& tournament) {
        // While it is open its grid is the one its players are still to play: it is given out
        // only once nobody can enter any more.
        if (const long long left = tournament.secondsLeft(now); left > 0)
            return refused("tournament-open", {{"seconds-left", left}});
        json ranking = json::array();
        // Gives scores with the number of entries that reached each, and no names.
        for (const Entries::ScoreCount& standing : Entries::ranking(session, tournament.id, now))
            ranking.push_back({{"score", standing.score}, {"entries", standing.entries}});
        // Passes the caller's own entry, so the record also shows the player's place when that
        // entry has status 2.
        json record = this->record(session, tournament, Entries::of(session, tournament.id, caller.player), now, true);
        record["ranking"] = ranking;
        Answer answer;
        answer.response = {{"tournament", record}};
        return answer;
    });
}

} // namespace glimmet::server
