// A past tournament's grid for practice: given once the tournament has closed, with the ranking
// a practice score is placed in, and never while players may still enter.
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>

namespace glimmet::server::test {
namespace {

using json = nlohmann::json;

class ServiceGridTest : public TestService {
protected:
    void SetUp() override { start(); }

    Reply grid(long long tournament, int player = 1) const
    {
        return post("tournament-grid", {{"tournament", std::to_string(tournament)}}, player);
    }
};

TEST_F(ServiceGridTest, AClosedTournamentGivesTheGridRulesAndTimeItsPlayersHadAndItsFinalRanking)
{
    const json played = post("tournament-info", {{"fullData", "1"}}).response()["tournament"];
    const long long tournament = played["id"].get<long long>();
    // Two equal entries above one that was never saved, which counts with 0 once its window passed.
    long long score = 0;
    for (int player = 1; player <= 2; ++player) {
        const auto [id, entry] = enter(player);
        ASSERT_EQ(id, tournament);
        score = replayedScore(id, entry, oneWord(), player);
        EXPECT_EQ(saveEntry(id, entry, score, oneWord(), player).code(), "OK");
    }
    enter(3);
    ASSERT_GT(score, 0);

    m_clock.advance(3600);
    const Reply answer = grid(tournament, 4);
    ASSERT_EQ(answer.code(), "OK") << answer.body;
    const json& record = answer.response()["tournament"];
    for (const char* field : {"id", "cycle", "date", "title", "time", "grid", "params"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(record[field], played[field]);
    }
    EXPECT_EQ(record["seconds-left"], 0);
    EXPECT_EQ(record["user-status"], 0) << "player 4 never entered";
    EXPECT_EQ(record["ranking"], json::array({{{"score", score}, {"entries", 2}}, {{"score", 0}, {"entries", 1}}}));
    EXPECT_EQ(grid(tournament, 1).response()["tournament"]["user-status"], 2) << "a player who entered may practise too";
}

TEST_F(ServiceGridTest, AnOpenOrUnknownTournamentIsRefused)
{
    const long long open = post("tournament-info", {{"fullData", "0"}}).response()["tournament"]["id"].get<long long>();
    const struct {
        const char* what;
        Fields fields;
        const char* code;
        json response;
    } cases[] = {
        {"open", {{"tournament", std::to_string(open)}}, "tournament-open", {{"seconds-left", 3600 - 10}}},
        {"unknown", {{"tournament", "999"}}, "no-tournament", json::object()},
        {"no id", {}, "bad-field", {{"field", "tournament"}}},
        {"not a number", {{"tournament", "1 OR 1=1"}}, "bad-field", {{"field", "tournament"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = post("tournament-grid", c.fields);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.code(), c.code);
        EXPECT_EQ(reply.response(), c.response);
    }
    m_clock.advance(3600 - 10 - 1);
    EXPECT_EQ(grid(open).code(), "tournament-open");
    m_clock.advance(1);
    EXPECT_EQ(grid(open).code(), "OK") << "closed as its seconds left reach 0";
}

} // namespace
} // namespace glimmet::server::test
