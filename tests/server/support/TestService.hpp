// A real service on loopback for the server tests: a hand-set clock, a tiny content, and a client.
#pragma once

#include "server/Clock.hpp"
#include "server/Database.hpp"
#include "server/HttpServer.hpp"
#include "server/ServiceConfig.hpp"
#include "server/TournamentService.hpp"
#include "server/support/TestDatabase.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace glimmet::server::test {

class ManualClock final : public Clock {
public:
    explicit ManualClock(long long start)
        : m_now(start)
    {
    }
    long long now() const override { return m_now; }
    void advance(long long seconds) { m_now += seconds; }

private:
    std::atomic<long long> m_now;
};

struct Reply {
    int status = 0;
    std::string retryAfter;
    nlohmann::json body;
    const std::string& code() const { return body.at("code").get_ref<const std::string&>(); }
    const nlohmann::json& response() const { return body.at("response"); }
};

using Fields = std::map<std::string, std::string>;

class TestService : public ::testing::Test {
public:
    // 2026-12-01 00:00:00 UTC: the cycles' periods start on the hour.
    static constexpr long long START = 1796083200;
    // Every tile of the tiny content is an "a"; its dictionary "tiny" knows "aaa" and "aaaa".
    static constexpr const char* LANGUAGE = "tiny";

    // The access id of test player n, in the game's form.
    static std::string playerId(int n);
    // The assets folder with the tiny content (config.xml, dictionaries/tiny) made in folder.
    static std::filesystem::path writeAssets(const std::filesystem::path& folder);

protected:
    TestService();
    ~TestService() override;

    void start();
    void stop();

    // POSTs the fields, with the common ones for player n added, to /<action>.php.
    Reply post(const std::string& action, Fields fields, int player = 1) const;
    Reply raw(const std::string& method, const std::string& path, const std::string& body) const;

    // The player's open entry in the tournament that info offers: {tournament id, entry id}.
    std::pair<long long, long long> enter(int player, const std::string& language = LANGUAGE);
    // The claimed score that matches the replay of wordData (asked of the service itself).
    long long replayedScore(long long tournament, long long entry, const std::string& wordData, int player);
    Reply saveEntry(long long tournament, long long entry, long long score, const std::string& wordData, int player);

    // One word's word data, its tiles given as (column, row) with row 0 the top one of the rows
    // the player sees (the bottom four records of a column) before any word was played.
    std::string word(long long timeMs, const std::string& letters, bool accepted, const std::vector<std::pair<int, int>>& tiles);
    // "aaa" down column 0; and that with "aaaa" down column 1.
    std::string oneWord() { return word(1000, "aaa", true, {{0, 0}, {0, 1}, {0, 2}}); }
    std::string twoWords() { return oneWord() + "," + word(2000, "aaaa", true, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}); }

    TestDatabase m_database;
    ManualClock m_clock{START + 10};
    ServiceConfig m_config;
    int m_port = 0;
    // Records per column of the tournament grids, read from the first one asked for.
    int m_columnLength = 0;

private:
    std::unique_ptr<Database> m_open;
    std::unique_ptr<TournamentService> m_service;
    std::unique_ptr<HttpServer> m_http;
    std::thread m_thread;
};

} // namespace glimmet::server::test
