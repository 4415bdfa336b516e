// The tournament record of the service's answers as the mode select panel reads it, every field
// checked: an answer is outside input, so a missing field, a wrong type or a number out of range
// (TournamentAnswer's limits) refuses the whole record.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace glimmet {

struct TournamentRecord {
    // The player's own entry, present once the player has entered (user-status 2).
    struct Entry {
        long long position = 0;
        std::string suffix;
        long long score = 0;
        long long words = 0;
    };

    static constexpr int NOT_ENTERED = 0;
    static constexpr int PENDING = 1;
    static constexpr int ENTERED = 2;
    // Beyond this no id, rank, score or word count goes; a larger one is a broken answer.
    static constexpr long long MAX_COUNT = 1'000'000'000;

    long long id = 0;
    long long cycle = 0;
    // DD-MM-YYYY, a real day.
    std::string date;
    std::string title;
    long long time = 0;
    long long secondsLeft = 0;
    int userStatus = NOT_ENTERED;
    std::optional<Entry> entry;

    // The record, or nothing with the reason in error.
    static std::optional<TournamentRecord> read(const nlohmann::json& tournament, std::string& error);
    // The "response" of an answer envelope whose "code" is "OK"; nothing, with the reason, otherwise.
    static std::optional<nlohmann::json> response(const nlohmann::json& answer, std::string& error);

    // The title as the player reads it: the record's own in upper case, or the cycle's name.
    std::string displayTitle() const;
};

} // namespace glimmet
