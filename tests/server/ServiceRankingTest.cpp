// Ranks with ties, the best-15 list, and wins and draws counted once when a tournament is over.
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>

namespace glimmet::server::test {
namespace {

using json = nlohmann::json;

// The tests play whole games through play() and then read the outcome as a given player sees it,
// through results() and wins().
class ServiceRankingTest : public TestService {
protected:
    void SetUp() override { start(); }

    long long play(int player, const std::string& wordData)
    {
        // Empty word data stands for a player who opens an entry and never saves it. The score of
        // such an entry is 0, which is what the caller gets.
        if (wordData.empty()) {
            enter(player);
            return 0;
        }
        const auto [tournament, entry] = enter(player);
        const long long score = replayedScore(tournament, entry, wordData, player);
        // A non-fatal check, since the fatal gtest macros only compile in functions returning
        // void.
        EXPECT_EQ(saveEntry(tournament, entry, score, wordData, player).code(), "OK");
        return score;
    }

    // Takes the day's first tournament, which is enough while a test stays within one hour. The
    // player matters: me and the flags in the list are relative to whoever asks.
    json results(int player) const
    {
        return post("tournament-results", {{"date", "01-12-2026"}}, player).response()["tournaments"][0];
    }

    json wins(int player) const { return post("tournament-info", {{"fullData", "0"}}, player).response()["user"]["results"]; }
};

TEST_F(ServiceRankingTest, EqualScoresShareTheBestRankWithTheSuffix)
{
    const long long high = play(1, twoWords());
    const long long low = play(2, oneWord());
    play(3, oneWord());
    play(4, "");
    ASSERT_GT(high, low);
    // Player 4 never saved: counted with 0 once the window has passed.
    EXPECT_EQ(results(1)["entries-total"], 3);
    // The entry's window is the 60 s game and 30 s of grace; the extra second takes the clock past
    // it. The tournament itself is still open.
    m_clock.advance(60 + 31);

    const json board = results(3);
    EXPECT_EQ(board["entries-total"], 4);
    // Two entries share rank 2 and the next has rank 4, not 3, because three are ahead of it.
    // Array order counts in the comparison, so the tied players must come as 2, then 3.
    const json expected = json::array({
        {{"rank", 1}, {"suffix", ""}, {"name", "Player 1"}, {"score", high}, {"me", "0"}},
        {{"rank", 2}, {"suffix", "="}, {"name", "Player 2"}, {"score", low}, {"me", "0"}},
        {{"rank", 2}, {"suffix", "="}, {"name", "Player 3"}, {"score", low}, {"me", "1"}},
        {{"rank", 4}, {"suffix", ""}, {"name", "Player 4"}, {"score", 0}, {"me", "0"}},
    });
    EXPECT_EQ(board["entries"], expected);
    EXPECT_EQ(board["me"], json({{"rank", 2}, {"suffix", "="}}));
    EXPECT_EQ(post("tournament-info", {{"fullData", "0"}}, 2).response()["tournament"]["entry"],
        json({{"position", 2}, {"suffix", "="}, {"score", low}, {"words", 1}}));
    EXPECT_FALSE(results(9).contains("me")) << "a player without an entry has no place";
}

TEST_F(ServiceRankingTest, TheListStopsAtFifteenAndStillTellsThePlayersPlace)
{
    // Sixteen equal entries and one worse: the fifteenth listed is tied with the sixteenth, unlisted.
    for (int player = 1; player <= 16; ++player)
        play(player, oneWord());
    // The worst entry is asked about later, because its place lies outside the list and can only
    // be learned from me.
    play(17, "");
    m_clock.advance(60 + 31);
    const json board = results(17);
    ASSERT_EQ(board["entries"].size(), 15u);
    EXPECT_EQ(board["entries"][14]["rank"], 1);
    EXPECT_EQ(board["entries"][14]["suffix"], "=");
    // Sixteen entries share rank 1, so the seventeenth ranks 17, alone and without the suffix.
    EXPECT_EQ(board["me"], json({{"rank", 17}, {"suffix", ""}}));
    EXPECT_EQ(board["entries-total"], 17);
}

TEST_F(ServiceRankingTest, AWinAloneAndADrawWhenShared)
{
    // winsDraws holds the expected wins and draws of each player, in the order of games.
    const struct {
        const char* what;
        std::vector<std::string> games;
        std::vector<std::pair<int, int>> winsDraws;
    } cases[] = {
        {"one best score: a win", {twoWords(), oneWord()}, {{1, 0}, {0, 0}}},
        {"a shared best score: a draw each", {oneWord(), oneWord(), ""}, {{0, 1}, {0, 1}, {0, 0}}},
    };
    // The cases use players 1, 2 and then 11 to 13, so the totals won in one case never show up in
    // the next.
    int firstPlayer = 0;
    long long closesAt = START + 3600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<long long> scores;
        for (std::size_t i = 0; i < c.games.size(); ++i)
            scores.push_back(play(firstPlayer + static_cast<int>(i) + 1, c.games[i]));
        // Until the last save can arrive (close + game + grace) nothing is counted.
        m_clock.advance(closesAt + 60 + 30 - m_clock.now());
        // At START + 3690 the last save could still arrive, so the leader has nothing yet. One
        // second later, at 3691, the tournament is over.
        EXPECT_EQ(wins(firstPlayer + 1)["wins"], 0);
        EXPECT_EQ(wins(firstPlayer + 1)["draws"], 0);
        m_clock.advance(1);
        for (std::size_t i = 0; i < c.games.size(); ++i) {
            SCOPED_TRACE(i);
            // Asked twice: counted once however many requests see the tournament finished.
            wins(firstPlayer + static_cast<int>(i) + 1);
            const json record = wins(firstPlayer + static_cast<int>(i) + 1);
            EXPECT_EQ(record["wins"], c.winsDraws[i].first);
            EXPECT_EQ(record["draws"], c.winsDraws[i].second);
            if (c.winsDraws[i] == std::pair{0, 0})
                EXPECT_FALSE(record.contains("latest"));
            else
                EXPECT_EQ(record["latest"], json({{"date", "01-12-2026"}, {"title", ""}, {"cycle", 1}, {"score", scores[i]}}));
        }
        // The next case plays in the next hour's tournament, open by now.
        firstPlayer += 10;
        // The second case starts at START + 3691 and closes at START + 7200, so its clock moves
        // 3599 s to reach the edge of the grace, START + 7290.
        closesAt += 3600;
    }
}

TEST_F(ServiceRankingTest, TheNextTournamentOpensAsOneCloses)
{
    const Reply first = post("tournament-info", {{"fullData", "1"}});
    // Lands on the closing second itself, 10 + 3590 = 3600. That second already belongs to the
    // next tournament, which shows its full 3600 s.
    m_clock.advance(3600 - 10);
    const Reply second = post("tournament-info", {{"fullData", "1"}});
    EXPECT_NE(second.response()["tournament"]["id"], first.response()["tournament"]["id"]);
    EXPECT_EQ(second.response()["tournament"]["seconds-left"], 3600);
    // A service that was away for a day opens the hour it comes back to, not the ones it missed.
    m_clock.advance(24 * 3600 + 120);
    // The clock is now 25 hours and 120 s past START, which puts it two minutes into an hour.
    const Reply later = post("tournament-info", {{"fullData", "1"}});
    EXPECT_EQ(later.response()["tournament"]["seconds-left"], 3600 - 120);
    EXPECT_EQ(later.response()["tournament"]["date"], "02-12-2026");
    EXPECT_EQ(post("tournament-list", {}).response()["items"], json::array({"01-12-2026", "02-12-2026"}));
    // The first day has the two tournaments asked for above; the hours slept through have left
    // none.
    EXPECT_EQ(post("tournament-results", {{"date", "01-12-2026"}}).response()["tournaments"].size(), 2u);
}

} // namespace
} // namespace glimmet::server::test
