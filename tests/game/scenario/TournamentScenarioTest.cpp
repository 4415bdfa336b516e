// Scenario: two players on two devices enter the same tournament of one local service, each
// playing words read from its own screen, and each scores page ranks both entries.
#include "game/scenario/TournamentEntry.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace glimmet::testing;

namespace {

// The rows of the results panel read "1ST: YOU" or "2ND: BOB"; equal scores share a rank with "=".
void expectRanks(const json& scores, const Journey& journey, const Entry& mine, const std::string& other, const Entry& theirs)
{
    const int myRank = mine.score >= theirs.score ? 1 : 2;
    const int theirRank = theirs.score >= mine.score ? 1 : 2;
    const std::string tie = mine.score == theirs.score ? "=" : "";
    journey.text(scores, ordinal(myRank) + tie + ": YOU");
    journey.text(scores, ordinal(theirRank) + tie + ": " + other);
    // The star marks a tournament still running.
    journey.text(scores, "YOU PLACED " + ordinal(myRank) + tie + " OF 2 ENTRIES*");
}

} // namespace

TEST(TournamentScenario, TwoPlayersEnterOneTournamentAndBothScoresPagesRankBoth)
{
    // A daily tournament closes at midnight in universal time; a game needs more than its length.
    if (nearMidnight())
        GTEST_SKIP() << "today's tournament closes within half an hour: no time for two players' games";
    HeadlessRun first("tournament-ann");
    HeadlessRun second("tournament-bob");
    LocalService service(first.folder / "service");

    // Ann on a tablet, then Bob on a small phone, on the same grid; Bob plays fewer words, so the
    // two entries rank apart.
    const Entry ann = playTournament(first, service, "ann", 1280, 800, 4);
    const Entry bob = playTournament(second, service, "bob", 800, 480, 2);
    ASSERT_FALSE(ann.words.empty());
    ASSERT_FALSE(bob.words.empty());

    // Ann saved first and alone; Bob's title names his place among both entries, and his scores
    // page ranks both.
    const Journey annScreen(first, 1280, 800);
    const Journey bobScreen(second, 800, 480);
    annScreen.text(ann.results, "YOU PLACED 1ST");
    bobScreen.text(bob.results, "YOU PLACED " + ordinal(bob.score >= ann.score ? 1 : 2) + (bob.score == ann.score ? "=" : ""));
    expectRanks(bob.scores, bobScreen, bob, "ANN", ann);

    // Ann comes back later and finds Bob's entry beside hers.
    Journey later(first, 1280, 800);
    later.beforeEachRun([&] { return service.startFresh(); });
    later.tap(later.text(look(later, "ann-later-home"), "PLAY"), PAGE_WAIT);
    const auto dots = Journey::dots(look(later, "ann-later-modes"));
    ASSERT_GT(dots.size(), static_cast<std::size_t>(TOURNAMENT_MODE));
    later.tap(dots[TOURNAMENT_MODE], 2.5);
    const json panel = look(later, "ann-later-panel");
    later.shot("ann-later-panel");
    later.tap(later.text(panel, "RESULTS"), 5.0);
    const json scores = look(later, "ann-later-scores");
    later.shot("ann-later-scores");
    expectRanks(scores, later, ann, "BOB", bob);
    EXPECT_EQ(later.finish(), 0);
}
