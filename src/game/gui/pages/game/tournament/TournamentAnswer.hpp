// Reading the tournament service's answers to the game's three steps: what must be there, of which
// type and range, and the entry check that decides whether the player may go on.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace glimmet {

class TournamentAnswer {
public:
    // The longest game a tournament may ask for, and the longest a tournament may stay open: an
    // answer beyond them is a broken one, not a tournament.
    static constexpr long long MAX_GAME_TIME = 3600;
    static constexpr long long MAX_SECONDS_LEFT = 366LL * 24 * 3600;
    // Shown with Retry for an answer the game cannot read.
    static constexpr const char* UNREADABLE = "tournament-info-error-answer";
    // Shown without Retry when the service refuses a fetch or an entry, or saves no entry.
    static constexpr const char* REFUSAL = "tournament-info-error-refused";
    static constexpr const char* NOT_SAVED = "tournament-info-error-not-saved";
    // Shown without Retry when the service will not give a tournament's grid while it is open.
    static constexpr const char* STILL_OPEN = "tournament-practice-error-open";

    struct Verdict {
        // The error panel's body text id; "" when the answer passes.
        std::string error;
        bool retry = false;
        bool ok() const { return error.empty(); }
    };

    // The grid a tournament must bring: as many columns as the screen has, none shorter than its rows.
    struct GridShape {
        int columns = 0;
        int rows = 0;
    };

    // The "info" answer's response: a whole tournament record (id, grid, params, time, seconds-left,
    // user-status, cycle, date, title), its grid of the screen's shape, and the entry check with both tests.
    static Verdict readInfo(const nlohmann::json& response, GridShape shape);
    // The "tournament-grid" answer's response for a practice game: the tournament asked for, whole
    // as "info" gives it, with the ranking its entries made. No entry check: it is never entered.
    static Verdict readGrid(const nlohmann::json& response, GridShape shape, long long tournamentId);
    // The "init" answer's response: the same tournament, an entry id, and the entry check with both tests.
    static Verdict readInit(const nlohmann::json& response, long long tournamentId);
    // The "enter" answer's response: the entry's position and suffix, and the entry check without
    // the pending test. Whether "entry-saved" says OK is the caller's to read.
    static Verdict readEnter(const nlohmann::json& response);

    // The first failing test of the entry check on a tournament record; a missing field fails none.
    static Verdict entryCheck(const nlohmann::json& tournament, bool pendingTest, bool timeTest);

    // A whole number: a JSON integer, or a float with no fraction that a double holds exactly.
    static std::optional<long long> wholeNumber(const nlohmann::json& record, const std::string& key);

    // The response's "tournament" record; null when there is none.
    static const nlohmann::json& tournament(const nlohmann::json& response);
};

} // namespace glimmet
