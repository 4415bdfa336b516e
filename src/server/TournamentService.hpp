// The service's actions: each request's fields in, the answer envelope's code and record out.
#pragma once

#include "server/Clock.hpp"
#include "server/Database.hpp"
#include "server/Entries.hpp"
#include "server/FormFields.hpp"
#include "server/ServiceConfig.hpp"
#include "server/Tournaments.hpp"
#include "server/WriteLimit.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::server {

class Content;

struct Answer {
    std::string code = "OK";
    nlohmann::json response = nlohmann::json::object();
    int status = 200;
    // Whole seconds, for "rate-limited".
    long long retryAfter = 0;
};

class TournamentService {
public:
    // The most entries a results answer lists.
    static constexpr int LISTED_ENTRIES = 15;

    // Upgrades the database's tables to this build's version first; throws std::runtime_error when
    // the database cannot be used.
    TournamentService(Database& database, std::shared_ptr<const Content> content, const ServiceConfig& config, const Clock& clock);

    static bool knows(std::string_view action);

    // Never throws: a failure of the database or the content is logged and answered "server-error"
    // with HTTP 500.
    Answer handle(std::string_view action, const FormFields& fields);

private:
    struct Caller {
        std::string player;
        std::string name;
    };

    Answer dispatch(std::string_view action, const Caller& caller, const FormFields& fields, long long now);
    Answer info(const Caller& caller, const FormFields& fields, long long now);
    Answer init(const Caller& caller, const FormFields& fields, long long now);
    Answer save(const Caller& caller, const FormFields& fields, long long now);
    Answer list(const Caller& caller, long long now);
    Answer results(const Caller& caller, const FormFields& fields, long long now);
    Answer grid(const Caller& caller, const FormFields& fields, long long now);

    // Every request's first step in its transaction.
    void begin(SqlSession& session, const Caller& caller, long long now) const;
    // A request about one tournament: `work` answers it in a transaction, on the tournament found;
    // an unknown one is refused.
    Answer onTournament(const Caller& caller, long long id, long long now,
        const std::function<Answer(SqlSession&, const Tournament&)>& work);
    // The tournament record; user-status and "entry" from the player's entry, when given.
    nlohmann::json record(SqlSession& session, const Tournament& tournament, const std::optional<Entry>& entry, long long now,
        bool full) const;
    static nlohmann::json entryRecord(SqlSession& session, const Entry& entry, long long now);

    Database& m_database;
    std::shared_ptr<const Content> m_content;
    ServiceConfig m_config;
    const Clock& m_clock;
    Tournaments m_tournaments;
    WriteLimit m_writes;
    std::string m_salt;
};

} // namespace glimmet::server
