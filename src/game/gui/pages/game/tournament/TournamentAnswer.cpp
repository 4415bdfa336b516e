// TournamentAnswer: the fields of each step's answer by type and range, the grid against the
// screen, and the entry check table.
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"

#include "core/GridData.hpp"
#include "engine/log/Log.hpp"
#include "game/Helper.hpp"
#include "game/gui/pages/game/tournament/TournamentPlacing.hpp"

#include <cmath>

namespace glimmet {

namespace {

// Beyond this a double no longer holds every whole number.
constexpr double LARGEST_EXACT = 9007199254740992.0;

// Logs the exact reason for maintainers, while the player gets only the general UNREADABLE text.
// The second value turns Retry on; the entry check's refusals leave it at its default of false.
TournamentAnswer::Verdict unreadable(const std::string& why)
{
    engine::Log::warning("tournament: answer refused: " + why);
    return {TournamentAnswer::UNREADABLE, true};
}

// Both ends are included. A missing key or a value that is not whole gives no number, so it fails
// here just like one outside the range.
bool inRange(const nlohmann::json& record, const std::string& key, long long low, long long high)
{
    const auto value = TournamentAnswer::wholeNumber(record, key);
    return value && *value >= low && *value <= high;
}

// The contains test has to come first, since reading an absent key of a const record is undefined.
// An empty string counts as text.
bool isText(const nlohmann::json& record, const std::string& key)
{
    return record.contains(key) && record[key].is_string();
}

// The fields the entry check reads, present in every step's tournament record.
std::optional<TournamentAnswer::Verdict> statusFields(const nlohmann::json& tournament)
{
    // An answer without a tournament arrives here as null from tournament(), so this test covers
    // both a missing record and one of the wrong type.
    if (!tournament.is_object())
        return unreadable("no tournament record");
    if (!inRange(tournament, "user-status", 0, 2))
        return unreadable("user-status is not 0, 1 or 2");
    // Below 0 is as closed as 0, which the entry check tells the player.
    if (!inRange(tournament, "seconds-left", -TournamentAnswer::MAX_SECONDS_LEFT, TournamentAnswer::MAX_SECONDS_LEFT))
        return unreadable("seconds-left is not a whole number of seconds within a year");
    // The lowest accepted time is 1, so a game of 0 seconds never gets past this point.
    if (!inRange(tournament, "time", 1, TournamentAnswer::MAX_GAME_TIME))
        return unreadable("time is not a whole number of seconds from 1 to an hour");
    // Nothing returned means the fields are sound. Callers return early only when a verdict is
    // present.
    return std::nullopt;
}

// The fields of a tournament to play: its id, cycle, title, rules, day and a grid of the screen's shape.
TournamentAnswer::Verdict playableFields(const nlohmann::json& record, TournamentAnswer::GridShape shape)
{
    if (!inRange(record, "id", 0, static_cast<long long>(LARGEST_EXACT)))
        return unreadable("no tournament id");
    if (!inRange(record, "cycle", 0, static_cast<long long>(LARGEST_EXACT)))
        return unreadable("no cycle number");
    if (!isText(record, "title") || !isText(record, "params"))
        return unreadable("title or params missing");
    // An empty text from the helper is taken to mean that the date is not a day.
    if (!isText(record, "date") || Helper::tournamentDateToString(record["date"].get<std::string>()).empty())
        return unreadable("date is not a day DD-MM-YYYY");
    if (!isText(record, "grid"))
        return unreadable("no grid");
    const auto parsed = core::GridData::parse(record["grid"].get<std::string>());
    if (!parsed.ok())
        return unreadable("grid: " + parsed.error);
    // The column count must match the screen exactly, whereas the tile count tested next is only a
    // minimum: with 6 rows, a first column of 8 tiles passes and one of 5 is refused.
    if (static_cast<int>(parsed.columns.size()) != shape.columns)
        return unreadable("grid of " + std::to_string(parsed.columns.size()) + " columns for a screen of " +
                          std::to_string(shape.columns));
    if (static_cast<int>(parsed.columns.front().size()) < shape.rows)
        return unreadable("grid columns of " + std::to_string(parsed.columns.front().size()) + " tiles for a screen of " +
                          std::to_string(shape.rows) + " rows");
    return {};
}

} // namespace

// Gives nothing for a record that is not an object, a missing key or another type, so callers can
// pass any JSON value without testing it first.
std::optional<long long> TournamentAnswer::wholeNumber(const nlohmann::json& record, const std::string& key)
{
    if (!record.is_object() || !record.contains(key))
        return std::nullopt;
    const auto& value = record[key];
    // Must stay ahead of the integer test, which is also true for unsigned values. The limit is
    // compared before the cast, so a huge unsigned value cannot turn into a negative one.
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() <= static_cast<unsigned long long>(LARGEST_EXACT)
                   ? std::optional<long long>(static_cast<long long>(value.get<unsigned long long>()))
                   : std::nullopt;
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number_float()) {
        // 3.0 is read as 3, while 2.5 is refused because truncating changes it. The size limit
        // also keeps the cast within the range of long long.
        const double number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= LARGEST_EXACT)
            return static_cast<long long>(number);
    }
    return std::nullopt;
}

const nlohmann::json& TournamentAnswer::tournament(const nlohmann::json& response)
{
    // Static, so that the reference returned for a missing record stays valid. Otherwise the
    // reference points into the response, which must outlive its use.
    static const nlohmann::json none;
    if (!response.is_object() || !response.contains("tournament"))
        return none;
    return response["tournament"];
}

// The order decides which text the player sees: an entry already made is reported before a closed
// tournament, and closed before too little time. The verdicts carry no retry.
TournamentAnswer::Verdict TournamentAnswer::entryCheck(const nlohmann::json& tournament, bool pendingTest, bool timeTest)
{
    const auto status = wholeNumber(tournament, "user-status");
    const auto left = wholeNumber(tournament, "seconds-left");
    const auto time = wholeNumber(tournament, "time");
    // An absent number equals nothing, so a record without user-status passes this test and the
    // next. That is why the read methods run statusFields before this check.
    if (pendingTest && status == 1)
        return {"tournament-info-error-entry-pending"};
    if (status == 2)
        return {"tournament-info-error-entry-dupe"};
    if (left && *left <= 0)
        return {"tournament-info-error-closed"};
    // Time left equal to the game's length is enough: with a time of 120, 120 seconds left passes
    // and 119 is refused.
    if (timeTest && left && time && *left < *time)
        return {"tournament-info-error-time"};
    return {};
}

TournamentAnswer::Verdict TournamentAnswer::readInfo(const nlohmann::json& response, GridShape shape)
{
    const auto& record = tournament(response);
    if (auto broken = statusFields(record))
        return *broken;
    // A player who may not play is told so, whatever else the record lacks.
    if (auto check = entryCheck(record, true, true); !check.ok())
        return check;
    return playableFields(record, shape);
}

TournamentAnswer::Verdict TournamentAnswer::readGrid(const nlohmann::json& response, GridShape shape, long long tournamentId)
{
    const auto& record = tournament(response);
    if (auto broken = statusFields(record))
        return *broken;
    // A missing or unreadable id also differs from the one asked for, so it is refused here as
    // well.
    if (wholeNumber(record, "id") != tournamentId)
        return unreadable("the grid of another tournament");
    if (auto broken = playableFields(record, shape); !broken.ok())
        return broken;
    // A missing ranking is passed on as null, which readRanking refuses because it is not a list.
    // An empty list is accepted.
    if (!TournamentPlacing::readRanking(record.contains("ranking") ? record["ranking"] : nlohmann::json()))
        return unreadable("the ranking is not a list of scores, best first, with their entries");
    return {};
}

TournamentAnswer::Verdict TournamentAnswer::readInit(const nlohmann::json& response, long long tournamentId)
{
    const auto& record = tournament(response);
    if (auto broken = statusFields(record))
        return *broken;
    if (auto check = entryCheck(record, true, true); !check.ok())
        return check;
    // An entry of another tournament would be saved against the wrong grid.
    if (wholeNumber(record, "id") != tournamentId)
        return unreadable("entry opened for another tournament");
    // Entry ids start at 1, unlike tournament ids, for which 0 is accepted.
    if (!inRange(record, "entry-id", 1, static_cast<long long>(LARGEST_EXACT)))
        return unreadable("no entry id");
    return {};
}

TournamentAnswer::Verdict TournamentAnswer::readEnter(const nlohmann::json& response)
{
    const auto& record = tournament(response);
    if (auto broken = statusFields(record))
        return *broken;
    // With both tests off, a user-status of 1 passes, as does less time left than a whole game
    // takes. A user-status of 2 or no seconds left still refuses the answer.
    if (auto check = entryCheck(record, false, false); !check.ok())
        return check;
    // A missing entry becomes null, which then fails the position test instead of being read as a
    // record.
    const nlohmann::json entry = record.contains("entry") ? record["entry"] : nlohmann::json();
    if (!inRange(entry, "position", 1, static_cast<long long>(LARGEST_EXACT)))
        return unreadable("the entry has no position");
    if (!isText(entry, "suffix") || (entry["suffix"] != "" && entry["suffix"] != "="))
        return unreadable("the entry's suffix is neither \"\" nor \"=\"");
    return {};
}

} // namespace glimmet
