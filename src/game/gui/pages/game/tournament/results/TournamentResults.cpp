// TournamentResults: typed reads of each field, with the fallback or the omission each one allows.
#include "game/gui/pages/game/tournament/results/TournamentResults.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet {

namespace {

using nlohmann::json;

// Turns the parsed answer into plain structs in one downward pass: parse walks the tournaments,
// tournamentOf builds each one, and entryOf and placeOf build the rows and ranks inside it.
// Lookups go through field, which yields null instead of failing, so the readers need only test
// types. Numbers that must be whole go through wholeNumber. When a required value fails, the
// reader returns nothing and its caller skips that record and goes on with the next.
const json& field(const json& record, const char* key)
{
    // Static because a reference is returned: a missing key hands out this shared null, while a
    // found value points into record and lives no longer than it does.
    static const json none;
    if (!record.is_object())
        return none;
    const auto found = record.find(key);
    return found == record.end() ? none : *found;
}

std::string suffixOf(const json& value)
{
    return value.is_string() && value.get<std::string>() == "=" ? "=" : "";
}

std::optional<TournamentResults::Place> placeOf(const json& record)
{
    const auto rank = TournamentResults::wholeNumber(field(record, "rank"), 1, TournamentResults::COUNT_MAX);
    if (!rank)
        return std::nullopt;
    return TournamentResults::Place{*rank, suffixOf(field(record, "suffix"))};
}

bool isMe(const json& value)
{
    // A boolean true is not a number in JSON, so it does not count as the player; 1, 1.0 and "1"
    // do.
    return (value.is_string() && value.get<std::string>() == "1") || (value.is_number() && value == 1);
}

std::optional<TournamentResults::Entry> entryOf(const json& record)
{
    const auto place = placeOf(record);
    const auto score = TournamentResults::wholeNumber(field(record, "score"), -TournamentResults::COUNT_MAX,
                                                      TournamentResults::COUNT_MAX);
    if (!place || !score)
        return std::nullopt;
    const json& name = field(record, "name");
    return TournamentResults::Entry{*place, name.is_string() ? name.get<std::string>() : "", *score,
                                    isMe(field(record, "me"))};
}

std::optional<TournamentResults::Tournament> tournamentOf(const json& record)
{
    const auto cycle = TournamentResults::wholeNumber(field(record, "cycle"), 0, TournamentResults::COUNT_MAX);
    if (!cycle)
        return std::nullopt;
    TournamentResults::Tournament made;
    made.id = TournamentResults::wholeNumber(field(record, "id"), 1, TournamentResults::COUNT_MAX).value_or(0);
    made.cycle = *cycle;
    // Only a plain number of seconds counts as running; anything else reads as closed.
    const json& left = field(record, "seconds-left");
    // Rounded up, so 0.2 seconds left reads as 1 and still counts as running. The clamp works on
    // the double before the cast, since casting a value outside the range of long long is
    // undefined.
    if (left.is_number() && std::isfinite(left.get<double>()))
        made.secondsLeft = static_cast<long long>(std::clamp(std::ceil(left.get<double>()), 0.0,
                                                             static_cast<double>(TournamentResults::SECONDS_LEFT_MAX)));
    if (field(record, "me").is_object())
        made.me = placeOf(field(record, "me"));
    if (const json& entries = field(record, "entries"); entries.is_array())
        for (const auto& entry : entries)
            if (auto read = entryOf(entry))
                made.entries.push_back(std::move(*read));
    // The count of all entries is never less than those listed.
    const auto total = TournamentResults::wholeNumber(field(record, "entries-total"), 0, TournamentResults::COUNT_MAX);
    // A total of 3 with 5 entries read gives 5; a missing total gives the number read.
    made.entriesTotal = std::max(total.value_or(0), static_cast<long long>(made.entries.size()));
    return made;
}

} // namespace

std::optional<long long> TournamentResults::wholeNumber(const json& value, long long min, long long max)
{
    if (value.is_number_integer()) {
        // Compared while still unsigned, because a value above the signed range would turn
        // negative in the conversion below. The cast of max relies on max not being negative.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            return std::nullopt;
        const long long number = value.get<long long>();
        return number >= min && number <= max ? std::optional<long long>(number) : std::nullopt;
    }
    if (!value.is_number_float())
        return std::nullopt;
    const double number = value.get<double>();
    // The range is tested before the cast, for the same reason as above. 3.0 passes as 3, while
    // 3.5 gives nothing.
    if (!std::isfinite(number) || number != std::floor(number) || number < static_cast<double>(min) ||
        number > static_cast<double>(max))
        return std::nullopt;
    return static_cast<long long>(number);
}

std::optional<TournamentResults> TournamentResults::parse(const json& response)
{
    const json& tournaments = field(response, "tournaments");
    if (!tournaments.is_array())
        return std::nullopt;
    TournamentResults results;
    if (const json& date = field(response, "date"); date.is_string())
        results.date = date.get<std::string>();
    for (const auto& record : tournaments)
        if (auto read = tournamentOf(record))
            results.tournaments.push_back(std::move(*read));
    return results;
}

} // namespace glimmet
