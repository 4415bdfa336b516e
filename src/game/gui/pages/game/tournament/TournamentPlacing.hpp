// Where a score would have placed in a tournament's final ranking: the rule of a practice game's
// results, the same rule by which the service ranks entries.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace glimmet {

struct TournamentPlacing {
    // One score of the ranking and how many entries have it.
    struct Standing {
        long long score = 0;
        long long entries = 0;
    };

    // Equal scores share the best rank, marked "=", as the service ranks them.
    long long rank = 1;
    bool tied = false;
    // The entries of the ranking with the placed score counted among them.
    long long of = 1;

    static TournamentPlacing place(long long score, const std::vector<Standing>& ranking);
    // The "ranking" of a tournament-grid answer: records {score, entries}, best score first, each
    // score once. Nothing when it is anything else: the answer is outside input.
    static std::optional<std::vector<Standing>> readRanking(const nlohmann::json& ranking);

    // The ordinal with its suffix: "3rd", "1st=".
    std::string ordinal() const;
};

} // namespace glimmet
