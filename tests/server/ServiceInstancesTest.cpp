// Several service instances on one database: they open the same tournaments and count a win once.
#include "server/Content.hpp"
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace glimmet::server::test {
namespace {

class ServiceInstancesTest : public TestService {
protected:
    void SetUp() override { start(); }

    // A second instance beside the one on HTTP: its own connections, limits and clock reading.
    std::unique_ptr<TournamentService> another(std::unique_ptr<Database>& database)
    {
        database = m_database.open();
        const auto content = Content::load((m_config.assets / "config.xml").string(), (m_config.assets / "dictionaries").string());
        return std::make_unique<TournamentService>(*database, content, m_config, m_clock);
    }

    static FormFields fields(const std::string& body, int player)
    {
        return FormFields::parse(body + "&name=P&id=" + playerId(player));
    }
};

TEST_F(ServiceInstancesTest, InstancesStartingTogetherOpenOneTournamentPerPeriod)
{
    // The next hour's tournament is due; eight requests on two instances ask for it at once.
    post("tournament-info", {{"fullData", "0"}});
    m_clock.advance(3600);
    std::unique_ptr<Database> secondDatabase;
    const auto second = another(secondDatabase);
    std::vector<long long> ids(8, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            if (i % 2 == 0)
                ids[i] = post("tournament-info", {{"fullData", "0"}}, i + 1).response()["tournament"]["id"].get<long long>();
            else
                ids[i] = second->handle("tournament-info", fields("fullData=0", i + 1)).response["tournament"]["id"].get<long long>();
        });
    for (auto& thread : threads)
        thread.join();
    for (long long id : ids)
        EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(post("tournament-list", {}).response()["items"].size(), 1u);
    EXPECT_EQ(post("tournament-results", {{"date", "01-12-2026"}}).response()["tournaments"].size(), 2u);
}

TEST_F(ServiceInstancesTest, AWinIsCountedOnceWhicheverInstanceSeesTheCloseFirst)
{
    const auto [tournament, entry] = enter(1);
    const std::string words = oneWord();
    ASSERT_EQ(saveEntry(tournament, entry, replayedScore(tournament, entry, words, 1), words, 1).code(), "OK");
    m_clock.advance(3600 + 60 + 30);

    std::unique_ptr<Database> secondDatabase;
    const auto second = another(secondDatabase);
    EXPECT_EQ(second->handle("tournament-info", fields("fullData=0", 1)).response["user"]["results"]["wins"], 1);
    EXPECT_EQ(post("tournament-info", {{"fullData", "0"}}, 1).response()["user"]["results"]["wins"], 1);
}

// A second instance must not quietly share a port the first listens on: the kernel would split
// the players between them, an old version and a new one alike.
TEST_F(ServiceInstancesTest, AnInstanceStartedOnATakenPortFailsClearly)
{
    std::unique_ptr<Database> database;
    const auto second = another(database);
    HttpServer http(*second, 1);
    try {
        http.bind("127.0.0.1", m_port);
        FAIL() << "a second instance was bound to the port of the first";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot listen on 127.0.0.1:" + std::to_string(m_port)), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace glimmet::server::test
