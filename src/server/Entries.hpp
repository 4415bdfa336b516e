// Tournament entries: opening one per player, saving it once, and where it stands among the others.
#pragma once

#include "server/Database.hpp"

#include <optional>
#include <string>
#include <vector>

namespace glimmet::server {

struct Entry {
    long long id = 0;
    long long tournament = 0;
    std::string player;
    std::string language;
    long long openedAt = 0;
    // The last second a save is taken.
    long long deadline = 0;
    bool saved = false;
    long long score = 0;
    long long words = 0;

    // 1 pending, 2 entered: saved, or its window passed unsaved, which counts as a score of 0.
    int status(long long now) const { return saved || deadline < now ? 2 : 1; }
};

class Entries {
public:
    // How long after the game's end a save may still arrive: the game's closing steps and the trip.
    static constexpr long long GRACE_SECONDS = 30;

    static std::optional<Entry> find(SqlSession& session, long long id);
    static std::optional<Entry> of(SqlSession& session, long long tournament, const std::string& player);
    // The new entry's id; nothing when the player already has one in this tournament.
    static std::optional<long long> open(SqlSession& session, const Entry& entry);
    // false when the entry was saved already or its deadline has passed.
    static bool save(SqlSession& session, long long id, long long score, long long words, long long now);

    struct Place {
        long long rank = 1;
        // Another counted entry has the same score.
        bool tied = false;
    };
    // Where a score stands among the entries that count at now.
    static Place place(SqlSession& session, long long tournament, long long score, long long now);
    static long long total(SqlSession& session, long long tournament, long long now);

    struct ScoreCount {
        long long score = 0;
        long long entries = 0;
    };
    // Every score that stands in the ranking at now with how many entries have it, best first:
    // enough to place any other score exactly, without a player's name.
    static std::vector<ScoreCount> ranking(SqlSession& session, long long tournament, long long now);

    struct Listed {
        Place place;
        std::string name;
        long long score = 0;
        bool mine = false;
    };
    // The best count entries that count at now, best first.
    static std::vector<Listed> best(SqlSession& session, long long tournament, long long now, const std::string& player, int count);

    // The players with the best score (none for a tournament nobody entered).
    static std::vector<std::string> leaders(SqlSession& session, long long tournament);
};

} // namespace glimmet::server
