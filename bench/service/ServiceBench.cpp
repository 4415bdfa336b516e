// Benchmark: the tournament service on loopback under 50 simulated players at once, beside a bare
// cpp-httplib endpoint that answers a constant JSON in the same run: "tournament-info", and
// "tournament-entry-save" with a legal 40-word game that the service replays. The database is
// GLIMMET_TEST_DATABASE when set (scripts/with-postgres sets it to a throwaway cluster), else a
// SQLite file in a temporary folder; the game's assets come from GLIMMET_ASSETS. Arguments are
// ignored (scripts/bench hands every benchmark the same ones).
#include "core/GameSession.hpp"
#include "core/GridData.hpp"
#include "core/LevelConfig.hpp"
#include "server/Clock.hpp"
#include "server/Content.hpp"
#include "server/Database.hpp"
#include "server/HttpServer.hpp"
#include "server/ServiceConfig.hpp"
#include "server/TournamentService.hpp"
#include "service/LegalGame.hpp"
#include "service/LoadDriver.hpp"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace glimmet;

namespace {

constexpr int PLAYERS = 50;
constexpr int INFO_ROUNDS = 100;
// Also the stride that gives each player and round its own saver number and its own slot in the
// entries.
constexpr int SAVE_ROUNDS = 20;
constexpr int GAME_WORDS = 40;
// Applies to each load run separately, not to the whole benchmark.
constexpr std::chrono::seconds LIMIT{30};
constexpr const char* LANGUAGE = "en_US";

// Gives 36 characters plus the terminator, which fits the buffer. The number fills the last group
// as 12 hex digits: 1000 ends in 0000000003E8.
std::string playerId(int n)
{
    char id[40];
    std::snprintf(id, sizeof id, "BE0C4000-0000-4000-8000-%012X", n);
    return id;
}

// Params is a multimap, so emplace adds a second value rather than replacing one: callers must not
// pass these four keys themselves.
httplib::Params form(int player, httplib::Params fields)
{
    fields.emplace("platform", "bench");
    fields.emplace("version", "1");
    fields.emplace("id", playerId(player));
    fields.emplace("name", "Bench " + std::to_string(player));
    return fields;
}

// The same thread pool and socket settings as the service's, a constant answer, nothing else.
class BareEndpoint {
public:
    explicit BareEndpoint(int threads)
    {
        server::HttpServer::tune(m_server, m_socket);
        // The server takes ownership of the pool that this factory returns.
        m_server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        m_server.Post(R"(/[a-z-]+\.php)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"code":"OK","response":{}})", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        server::HttpServer::deepenQueue(m_socket);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits until the server listens, so that no load starts too early and the destructor's
        // stop() finds a running server; stopping one that has not started would leave the join
        // waiting.
        while (!m_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~BareEndpoint()
    {
        // Stopping makes the listening call return, which lets the join finish; a thread still
        // joinable at its destruction would end the process.
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Runs the tournament service behind its HTTP server on a thread of its own, from construction to
// destruction. The database is passed by reference and must outlive the object, which run()
// ensures by declaring it first.
class RunningService {
public:
    RunningService(server::Database& database, std::shared_ptr<const server::Content> content, const server::ServiceConfig& config)
        : m_service(database, std::move(content), config, m_clock), m_http(m_service, config.threads)
    {
        // Port 0 leaves the choice of a free port to the system; clients must use the one
        // returned.
        m_port = m_http.bind("127.0.0.1", 0);
        m_thread = std::thread([this] { m_http.run(); });
        while (!m_http.running()) {
            std::this_thread::yield();
        }
    }
    ~RunningService()
    {
        m_http.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    // The order of these members matters: the service is constructed with the clock and the HTTP
    // server with the service, and destruction goes the other way.
    server::SystemClock m_clock;
    server::TournamentService m_service;
    server::HttpServer m_http;
    int m_port = 0;
    std::thread m_thread;
};

// The column widths must match the heading that run() prints. The ratio is the service's rate over
// the bare endpoint's, so 900 against 3000 requests per second prints 0.300, and 0 when the bare
// endpoint answered nothing.
void printRow(const char* action, const bench::LoadResult& service, const bench::LoadResult& bare)
{
    std::printf("%-22s %8d %7d %9.0f %8.2f %8.2f %9.0f %8.2f %8.2f %6.3f\n", action, service.ok, service.failed, service.perSecond(),
                service.percentileMs(0.5), service.percentileMs(0.99), bare.perSecond(), bare.percentileMs(0.5), bare.percentileMs(0.99),
                bare.perSecond() > 0 ? service.perSecond() / bare.perSecond() : 0.0);
    if (!service.firstFailure.empty()) {
        // Cut to 300 characters, since a failure may carry a whole response body.
        std::printf("  first failure: %s\n", service.firstFailure.substr(0, 300).c_str());
    }
}

// One request outside the measured runs. A failed connection becomes a null JSON value, so it
// fails the same check as a bad body or a code other than OK, and the exception ends the benchmark
// through the catch in run().
nlohmann::json post(int port, const std::string& action, const httplib::Params& fields)
{
    httplib::Client client("127.0.0.1", port);
    const auto answer = client.Post("/" + action + ".php", fields);
    const auto body = answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    if (!body.is_object() || body.value("code", "") != "OK") {
        throw std::runtime_error(action + " failed: " + (answer ? answer->body : httplib::to_string(answer.error())));
    }
    return body["response"];
}

// Measures three actions in a fixed order, since each needs the one before: the info answer gives
// the tournament and grid, the init run fills in the entry ids, and the save run sends them with
// the game. The servers and the database are locals of the try block, so they are gone before
// main() removes the folder.
int run(const std::filesystem::path& folder)
{
    try {
        const char* assetsEnv = std::getenv("GLIMMET_ASSETS");
        // A variable that is set but empty counts as unset, here and for the database below; the
        // fallback is relative to the working directory.
        const std::filesystem::path assets = assetsEnv && *assetsEnv ? assetsEnv : "_assets";
        const auto content = server::Content::load((assets / "config.xml").string(), (assets / "dictionaries").string());
        const auto spelling = content->spelling(LANGUAGE);
        if (!spelling) {
            throw std::runtime_error(std::string("no ") + LANGUAGE + " dictionary under " + (assets / "dictionaries").string());
        }

        const char* shared = std::getenv("GLIMMET_TEST_DATABASE");
        const std::string url = shared && *shared ? shared : "sqlite:" + (folder / "bench.sqlite").string();
        const auto database = server::openDatabase(url);
        server::ServiceConfig config;
        RunningService service(*database, content, config);
        // Given the service's thread count, so that the ratio does not reflect a different pool
        // size.
        BareEndpoint bare(config.threads);

        std::printf("%s, %d players at once, %d service threads\n",
                    database->dialect() == server::Database::Dialect::Postgres ? "PostgreSQL" : "SQLite", PLAYERS, config.threads);
        std::printf("%-22s %8s %7s %9s %8s %8s %9s %8s %8s %6s\n", "action", "answers", "failed", "req/s", "p50 ms", "p99 ms", "bare r/s",
                    "bare p50", "bare p99", "ratio");

        const auto infoForm = [](int player, int) {
            return bench::TimedRequest{"/tournament-info.php", form(player, {{"fullData", "0"}})};
        };
        const auto info = bench::LoadDriver::run(service.port(), PLAYERS, INFO_ROUNDS, LIMIT, infoForm);
        // Runs after the service's load has finished, so the two do not compete for the processor.
        const auto infoBare = bench::LoadDriver::run(bare.port(), PLAYERS, INFO_ROUNDS, LIMIT, infoForm);
        printRow("tournament-info", info, infoBare);

        // The tournament a new player is offered, and a game on its grid that replays.
        const auto offered = post(service.port(), "tournament-info", form(0, {{"fullData", "1"}}))["tournament"];
        const long long tournament = offered["id"].get<long long>();
        const int time = offered["time"].get<int>();
        // The session gets the tournament's own parameters and grid, and its other settings from
        // the content object that the service also holds, so that the words it accepts hold up
        // when the service replays them.
        core::GameSession::Setup setup;
        setup.levelConfig = core::LevelConfig::fromParams(content->defaults(), offered["params"].get<std::string>(), time);
        setup.fixedGrid = core::GridData::parse(offered["grid"].get<std::string>()).columns;
        setup.rowsShown = content->rows();
        setup.bag = content->bag();
        core::GameSession session(setup);
        session.setSpelling(spelling);
        session.setKeywords(content->keywords());
        session.setExtraWords(content->extraWords());
        // The tournament's time is in seconds and play() takes milliseconds. This single game is
        // sent with every save; only the player and the entry differ.
        const auto game = bench::LegalGame::play(session, *spelling, content->extraWords(), GAME_WORDS, time * 1000LL);

        // Every save needs a player of its own with an entry opened: one write of the limit each.
        const auto saver = [](int player, int round) { return 1000 + player * SAVE_ROUNDS + round; };
        // One slot for each player and round: player 3 in round 7 has slot 3 * 20 + 7 = 67 and
        // saver number 1067. The vector has its full size from the start, so threads write to
        // different elements without a lock. A slot keeps 0 if its init request fails or is never
        // sent.
        std::vector<long long> entries(PLAYERS * SAVE_ROUNDS, 0);
        const auto initForm = [&](int player, int round) {
            return bench::TimedRequest{"/tournament-entry-init.php",
                                       form(saver(player, round), {{"tournament", std::to_string(tournament)}, {"dictionary", LANGUAGE}})};
        };
        const auto init = bench::LoadDriver::run(service.port(), PLAYERS, SAVE_ROUNDS, LIMIT, initForm,
                                                 [&](int player, int round, const nlohmann::json& response) {
                                                     entries[static_cast<std::size_t>(player * SAVE_ROUNDS + round)] =
                                                         response["tournament"]["entry-id"].get<long long>();
                                                 });
        // No callback here: the bare endpoint's constant response holds no entry id to read.
        const auto initBare = bench::LoadDriver::run(bare.port(), PLAYERS, SAVE_ROUNDS, LIMIT, initForm);
        printRow("tournament-entry-init", init, initBare);

        // Reads the entries only after the init run has joined its threads, so the ids are all
        // written by then.
        const auto saveForm = [&](int player, int round) {
            return bench::TimedRequest{
                "/tournament-entry-save.php",
                form(saver(player, round), {{"tournament", std::to_string(tournament)},
                                            {"entry", std::to_string(entries[static_cast<std::size_t>(player * SAVE_ROUNDS + round)])},
                                            {"score", std::to_string(game.score)},
                                            {"scoreData", game.wordData}})};
        };
        const auto save = bench::LoadDriver::run(service.port(), PLAYERS, SAVE_ROUNDS, LIMIT, saveForm);
        const auto saveBare = bench::LoadDriver::run(bare.port(), PLAYERS, SAVE_ROUNDS, LIMIT, saveForm);
        printRow("tournament-entry-save", save, saveBare);
        std::printf("(save: a %d-word game of %zu bytes scoring %lld; ratio = service req/s / bare req/s)\n", game.words,
                    game.wordData.size(), game.score);

        // Failures of the bare endpoint do not affect the exit status.
        return info.failed + init.failed + save.failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        // Caught here rather than left to escape, so that main() still reaches its cleanup.
        std::cerr << "ServiceBench: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

int main()
{
    // The process id keeps benchmarks running at the same time out of each other's folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("glimmet-service-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const int status = run(folder);
    // With an error code the removal does not throw, so leftover files cannot change the
    // benchmark's status.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
