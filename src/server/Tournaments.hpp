// Tournaments in their cycles: each cycle always has one open, the next opening as one closes,
// and wins and draws counted once when a tournament's last entry can no longer arrive.
#pragma once

#include "server/Database.hpp"
#include "server/ServiceConfig.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::server {

class Content;

struct Tournament {
    long long id = 0;
    long long cycle = 0;
    long long opensAt = 0;
    long long closesAt = 0;
    long long gameTime = 0;
    // YYYY-MM-DD, the UTC day it opened.
    std::string day;
    std::string params;
    std::string title;
    std::string grid;

    long long secondsLeft(long long now) const { return closesAt > now ? closesAt - now : 0; }
    // The last second a save of one of its entries can arrive.
    long long lastSave() const;
};

class Tournaments {
public:
    Tournaments(std::vector<CycleConfig> cycles, std::shared_ptr<const Content> content);

    // What every request does first, so that instances sharing a database need no timer of their
    // own and agree: opens each cycle's tournament that is due, and settles the finished ones.
    void refresh(SqlSession& session, long long now) const;

    // The rules of a game in this tournament (the content's defaults with its params and time).
    nlohmann::json levelConfig(const Tournament& tournament) const;

    static std::optional<Tournament> find(SqlSession& session, long long id);
    // Open at now, closing soonest first.
    static std::vector<Tournament> open(SqlSession& session, long long now);
    // Opened on a stored day, oldest first.
    static std::vector<Tournament> onDay(SqlSession& session, const std::string& day);
    // The stored days on which a tournament opened, oldest first.
    static std::vector<std::string> days(SqlSession& session);

private:
    void openDue(SqlSession& session, const CycleConfig& cycle, long long now) const;
    static void settle(SqlSession& session, long long now);

    std::vector<CycleConfig> m_cycles;
    std::shared_ptr<const Content> m_content;
};

} // namespace glimmet::server
