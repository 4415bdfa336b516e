// One day's tournament results as the service answers them, read defensively: the answer is
// outside input, so a record that cannot be shown is left out and a broken answer is refused.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace glimmet {

struct TournamentResults {
    struct Place {
        long long rank = 0;
        // "=" on a shared rank, else "".
        std::string suffix;
    };
    struct Entry {
        Place place;
        std::string name;
        long long score = 0;
        bool me = false;
    };
    struct Tournament {
        // 0 when the answer names none: such a tournament cannot be practised.
        long long id = 0;
        long long cycle = 0;
        // Above 0 while the tournament still runs.
        long long secondsLeft = 0;
        long long entriesTotal = 0;
        std::optional<Place> me;
        std::vector<Entry> entries;
    };

    // Far beyond any tournament's length; a longer wait is read as this one.
    static constexpr long long SECONDS_LEFT_MAX = 366LL * 24 * 3600;
    // Beyond what a rank, a count or a score can be; a record with a larger value is not shown.
    static constexpr long long COUNT_MAX = 1'000'000'000'000LL;

    // The day key answered, as given.
    std::string date;
    std::vector<Tournament> tournaments;

    // The "response" of a "tournament-results" answer. Nothing when it is not a record or its
    // "tournaments" is not a list; tournaments without a whole "cycle" and entries without a whole
    // positive "rank" or a whole "score" are left out.
    static std::optional<TournamentResults> parse(const nlohmann::json& response);
    // A whole number from min to max, when the value is one.
    static std::optional<long long> wholeNumber(const nlohmann::json& value, long long min, long long max);
};

} // namespace glimmet
