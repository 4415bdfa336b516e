// TournamentRecord: the checks of each field of an answer's tournament record and envelope.
#include "game/gui/pages/game/tournament/TournamentRecord.hpp"

#include "game/Helper.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"

namespace glimmet {

namespace {

// A whole JSON number within [low, high]; a float counts when it has no fraction.
std::optional<long long> wholeIn(const nlohmann::json& record, const char* key, long long low, long long high,
                                 std::string& error)
{
    // Absence is tested apart from type so that the error can tell a missing field from a
    // malformed one. The error is written only on failure.
    const auto found = record.find(key);
    if (found == record.end()) {
        error = std::string("\"") + key + "\" is missing";
        return std::nullopt;
    }
    const auto value = TournamentAnswer::wholeNumber(record, key);
    if (!value) {
        // The replace handler matters here: by default, dump throws on text that is not valid
        // UTF-8, so a broken answer would raise an exception instead of giving an error message.
        error = std::string("\"") + key + "\" is not a whole number: " + found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return std::nullopt;
    }
    if (*value < low || *value > high) {
        error = std::string("\"") + key + "\" is out of range (" + std::to_string(low) + " to " + std::to_string(high)
                + "): " + std::to_string(*value);
        return std::nullopt;
    }
    return value;
}

// An empty text is accepted. read() relies on this for the title and for the suffix of an entry
// that is not tied.
std::optional<std::string> textOf(const nlohmann::json& record, const char* key, std::string& error)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) {
        error = std::string("\"") + key + "\" is not a text";
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace

// Checks the envelope before anything inside it is used, and returns a copy of the inner record,
// so the result does not depend on the answer staying alive.
std::optional<nlohmann::json> TournamentRecord::response(const nlohmann::json& answer, std::string& error)
{
    if (!answer.is_object()) {
        error = "the answer is not a record";
        return std::nullopt;
    }
    const auto code = answer.find("code");
    // Only the exact text "OK" passes. The end test comes first because an absent code must not be
    // dereferenced.
    if (code == answer.end() || *code != "OK") {
        error = "the service answered with code "
                + (code == answer.end() ? std::string("(none)") : code->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return std::nullopt;
    }
    const auto found = answer.find("response");
    if (found == answer.end() || !found->is_object()) {
        error = "the answer has no \"response\" record";
        return std::nullopt;
    }
    return *found;
}

std::optional<TournamentRecord> TournamentRecord::read(const nlohmann::json& tournament, std::string& error)
{
    if (!tournament.is_object()) {
        error = "\"tournament\" is not a record";
        return std::nullopt;
    }
    TournamentRecord record;
    // Each field is read only if the one before it was sound, so the error keeps the first
    // failure. If cycle is missing, time and everything after it are skipped and the message still
    // names cycle.
    const auto id = wholeIn(tournament, "id", 0, MAX_COUNT, error);
    const auto cycle = id ? wholeIn(tournament, "cycle", 0, MAX_COUNT, error) : std::nullopt;
    const auto time = cycle ? wholeIn(tournament, "time", 1, TournamentAnswer::MAX_GAME_TIME, error) : std::nullopt;
    // Zero seconds left is accepted here, but a value below 0 is out of range and fails the whole
    // record.
    const auto secondsLeft = time ? wholeIn(tournament, "seconds-left", 0, TournamentAnswer::MAX_SECONDS_LEFT, error) : std::nullopt;
    const auto status = secondsLeft ? wholeIn(tournament, "user-status", NOT_ENTERED, ENTERED, error) : std::nullopt;
    const auto date = status ? textOf(tournament, "date", error) : std::nullopt;
    const auto title = date ? textOf(tournament, "title", error) : std::nullopt;
    // A title is present only when the whole chain succeeded, so this one test makes it sound to
    // dereference all the values above.
    if (!title)
        return std::nullopt;
    if (Helper::tournamentDateToString(*date).empty()) {
        error = "\"date\" is not a day as DD-MM-YYYY: \"" + *date + "\"";
        return std::nullopt;
    }
    record.id = *id;
    record.cycle = *cycle;
    record.time = *time;
    record.secondsLeft = *secondsLeft;
    record.userStatus = static_cast<int>(*status);
    record.date = *date;
    record.title = *title;
    // For any other status the record is complete without an entry: an "entry" in the answer is
    // neither read nor checked.
    if (record.userStatus != ENTERED)
        return record;

    const auto found = tournament.find("entry");
    if (found == tournament.end() || !found->is_object()) {
        error = "an entered tournament without its \"entry\" record";
        return std::nullopt;
    }
    const nlohmann::json& entry = *found;
    // The same chain as above, ending in words, so testing words alone covers all four fields.
    const auto position = wholeIn(entry, "position", 1, MAX_COUNT, error);
    const auto suffix = position ? textOf(entry, "suffix", error) : std::nullopt;
    // Misspelt words cost points, so a whole game can score below 0.
    const auto score = suffix ? wholeIn(entry, "score", -MAX_COUNT, MAX_COUNT, error) : std::nullopt;
    const auto words = score ? wholeIn(entry, "words", 0, MAX_COUNT, error) : std::nullopt;
    if (!words)
        return std::nullopt;
    if (*suffix != "=" && !suffix->empty()) {
        error = "the entry's \"suffix\" is neither \"=\" nor empty: \"" + *suffix + "\"";
        return std::nullopt;
    }
    // Filled in only after every field has passed, so a returned record never carries a half-read
    // entry.
    record.entry = Entry{*position, *suffix, *score, *words};
    return record;
}

// An empty title falls back to a text chosen by cycle: cycle 3 looks up
// "tournament-title-cycle-3". A title from the service is shown in capitals.
std::string TournamentRecord::displayTitle() const
{
    return title.empty() ? Helper::word("tournament-title-cycle-" + std::to_string(cycle), true) : Helper::toUpper(title);
}

} // namespace glimmet
