// Saving entries: forged word data refused with its code, one save per entry in its window, the
// write limit, a restart that loses nothing, and the access id kept out of answers and storage.
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>

namespace glimmet::server::test {
namespace {

using json = nlohmann::json;

class ServiceEntriesTest : public TestService {
protected:
    void SetUp() override { start(); }
};

TEST_F(ServiceEntriesTest, ForgedEntriesAreRefusedWithTheirCode)
{
    const struct {
        const char* what;
        std::string wordData;
        const char* code;
        json response;
    } cases[] = {
        {"a non-word marked accepted", word(1000, "aaaaa", true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}), "replay-refused",
            {{"word", 0}, {"reason", "not-a-word"}}},
        {"a broken chain", word(1000, "aaa", true, {{0, 0}, {0, 2}, {0, 3}}), "replay-refused", {{"word", 0}, {"reason", "chain"}}},
        {"a reused tile", word(1000, "aaa", true, {{0, 0}, {0, 1}, {0, 0}}), "replay-refused", {{"word", 0}, {"reason", "chain"}}},
        // The first word took three tiles of column 0: its bottom record is gone.
        {"a tile that had fallen away", oneWord() + "," + word(2000, "aaa", true, {{1, 2}, {1, 3}, {0, 3}}), "replay-refused",
            {{"word", 1}, {"reason", "chain"}}},
        {"letters that are not the tiles'", word(1000, "abc", true, {{0, 0}, {0, 1}, {0, 2}}), "replay-refused",
            {{"word", 0}, {"reason", "letters"}}},
        {"falling times", word(2000, "aaa", true, {{0, 0}, {0, 1}, {0, 2}}) + "," + word(1000, "aaaa", true, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}),
            "replay-refused", {{"word", 1}, {"reason", "time-falls"}}},
        {"a time beyond the game", word(200000, "aaa", true, {{0, 0}, {0, 1}, {0, 2}}), "replay-refused",
            {{"word", 0}, {"reason", "time-beyond-game"}}},
        {"word data that does not parse", "1000:aaa", "replay-refused", {{"word", -1}, {"reason", "word-data"}}},
    };
    int player = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++player;
        const auto [tournament, entry] = enter(player);
        const Reply reply = saveEntry(tournament, entry, 0, c.wordData, player);
        EXPECT_EQ(reply.code(), c.code);
        EXPECT_EQ(reply.response(), c.response);
        // A refusal stores nothing: the honest game can still be saved.
        EXPECT_EQ(saveEntry(tournament, entry, replayedScore(tournament, entry, oneWord(), player), oneWord(), player).code(), "OK");
    }
}

TEST_F(ServiceEntriesTest, OnlyTheReplayedScoreIsTaken)
{
    const auto [tournament, entry] = enter(1);
    const long long score = replayedScore(tournament, entry, oneWord(), 1);
    ASSERT_GT(score, 0);
    const Reply offByOne = saveEntry(tournament, entry, score + 1, oneWord(), 1);
    EXPECT_EQ(offByOne.code(), "score-mismatch");
    EXPECT_EQ(offByOne.response(), json({{"claimed", score + 1}, {"replayed", score}}));

    const Reply saved = saveEntry(tournament, entry, score, oneWord(), 1);
    ASSERT_EQ(saved.code(), "OK");
    EXPECT_EQ(saved.response()["tournament"]["entry"]["score"], score);
    EXPECT_EQ(saveEntry(tournament, entry, score, oneWord(), 1).code(), "entry-saved-already");
}

TEST_F(ServiceEntriesTest, AnEntryIsSavedOnlyByItsPlayerWithinItsWindow)
{
    const auto [tournament, entry] = enter(1);
    const long long score = replayedScore(tournament, entry, oneWord(), 1);
    EXPECT_EQ(saveEntry(tournament, entry, score, oneWord(), 2).code(), "no-entry") << "another player's entry id";

    const long long otherEntry = enter(3).second;
    EXPECT_EQ(saveEntry(tournament + 1000, otherEntry, score, oneWord(), 3).code(), "no-tournament");

    // The window: the game's 60 s and 30 s of grace from the opening, to the second.
    m_clock.advance(60 + 30);
    EXPECT_EQ(saveEntry(tournament, otherEntry, score, oneWord(), 3).code(), "OK") << "the window's last second";
    m_clock.advance(1);
    EXPECT_EQ(saveEntry(tournament, entry, score, oneWord(), 1).code(), "late");
    const Reply info = post("tournament-info", {{"fullData", "0"}}, 1);
    EXPECT_EQ(info.response()["tournament"]["user-status"], 2) << "a pending entry whose window passed counts as entered";
    EXPECT_EQ(info.response()["tournament"]["entry"]["score"], 0);
    EXPECT_EQ(info.response()["tournament"]["entry"]["position"], 2);
}

TEST_F(ServiceEntriesTest, ASaveAfterTheTournamentClosedIsLate)
{
    // Opened with exactly the game's length left; the save comes after the close plus the grace.
    m_clock.advance(3600 - 10 - 60);
    const auto [tournament, entry] = enter(1);
    const long long score = replayedScore(tournament, entry, oneWord(), 1);
    m_clock.advance(60 + 31);
    EXPECT_EQ(saveEntry(tournament, entry, score, oneWord(), 1).code(), "late");
}

TEST_F(ServiceEntriesTest, WritesBeyondThePlayersLimitWaitAndReadsDoNot)
{
    stop();
    m_config.writesPerMinute = 2;
    start();
    const long long tournament = post("tournament-info", {{"fullData", "0"}}).response()["tournament"]["id"].get<long long>();
    const Fields init = {{"tournament", std::to_string(tournament)}, {"dictionary", LANGUAGE}};
    EXPECT_EQ(post("tournament-entry-init", init).code(), "OK");
    EXPECT_EQ(post("tournament-entry-init", init).code(), "OK");
    m_clock.advance(20);
    const Reply limited = post("tournament-entry-init", init);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.code(), "rate-limited");
    EXPECT_EQ(limited.response(), json({{"retry-after", 40}}));
    EXPECT_EQ(limited.retryAfter, "40");
    EXPECT_EQ(post("tournament-entry-init", init, 2).code(), "OK") << "another player has a limit of their own";
    EXPECT_EQ(post("tournament-info", {{"fullData", "0"}}).code(), "OK") << "reads are not limited";
    m_clock.advance(40);
    EXPECT_EQ(post("tournament-entry-init", init).code(), "OK");
}

TEST_F(ServiceEntriesTest, ARestartLosesNothing)
{
    const auto [tournament, entry] = enter(1);
    const long long score = replayedScore(tournament, entry, oneWord(), 1);
    ASSERT_EQ(saveEntry(tournament, entry, score, oneWord(), 1).code(), "OK");
    const auto [sameTournament, pending] = enter(2);
    const Reply before = post("tournament-info", {{"fullData", "1"}}, 3);

    stop();
    start();
    const Reply after = post("tournament-info", {{"fullData", "1"}}, 3);
    EXPECT_EQ(after.response()["tournament"]["id"], before.response()["tournament"]["id"]);
    EXPECT_EQ(after.response()["tournament"]["grid"], before.response()["tournament"]["grid"]);
    EXPECT_EQ(saveEntry(sameTournament, pending, replayedScore(sameTournament, pending, oneWord(), 2), oneWord(), 2).code(), "OK")
        << "an entry opened before the restart";
    EXPECT_EQ(post("tournament-info", {{"fullData", "0"}}, 1).response()["tournament"]["entry"]["score"], score);
    EXPECT_EQ(post("tournament-results", {{"date", "01-12-2026"}}).response()["tournaments"][0]["entries-total"], 2);
}

TEST_F(ServiceEntriesTest, TheAccessIdIsNeitherAnsweredNorLoggedNorStored)
{
    const auto [tournament, entry] = enter(1);
    // Refusals are logged with the player named: by a digest's prefix only.
    ::testing::internal::CaptureStderr();
    const long long score = replayedScore(tournament, entry, oneWord(), 1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("score-mismatch"), std::string::npos) << log;
    EXPECT_EQ(log.find(playerId(1)), std::string::npos) << log;
    std::string answers = saveEntry(tournament, entry, score, oneWord(), 1).body.dump();
    answers += post("tournament-info", {{"fullData", "1"}}).body.dump();
    answers += post("tournament-list", {}).body.dump();
    answers += post("tournament-results", {{"date", "01-12-2026"}}).body.dump();
    const std::string id = playerId(1);
    EXPECT_EQ(answers.find(id), std::string::npos);

    // Every text of every table, read through the database itself: the same on any backend.
    std::string stored;
    m_database.open()->transaction([&](SqlSession& session) {
        for (const char* table : {"settings", "players", "tournaments", "entries", "schema_version"})
            for (const SqlRow& row : session.query(std::string("SELECT * FROM ") + table))
                for (const SqlValue& value : row)
                    if (const auto* text = std::get_if<std::string>(&value))
                        stored += *text + "\n";
    });
    EXPECT_NE(stored.find("Player 1"), std::string::npos) << "the scan reads the players' rows";
    EXPECT_EQ(stored.find(id), std::string::npos);
    EXPECT_EQ(stored.find(id.substr(24)), std::string::npos) << "not even the id's last group";
}

} // namespace
} // namespace glimmet::server::test
