// Players as the database knows them: a key digested from the access id, a display name, wins and draws.
#pragma once

#include "server/Database.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace glimmet::server {

class Players {
public:
    // The install's salt for access-id digests, made by whichever instance asks first.
    static std::string salt(SqlSession& session);
    // Adds the player or, when the name changed, keeps the latest one.
    static void remember(SqlSession& session, const std::string& player, const std::string& name);
    // The win record the game reads: {"wins", "draws", "latest" (once there is one)}.
    static nlohmann::json winRecord(SqlSession& session, const std::string& player);
    // Counts a win (or a draw) in a tournament that closed at closesAt; it becomes the latest one
    // unless a later one already is.
    static void addResult(SqlSession& session, const std::string& player, bool win, long long tournament, long long closesAt);
};

} // namespace glimmet::server
