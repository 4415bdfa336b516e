// Scenario: a player enters a tournament of a local service; once it has closed, the scores page
// offers its grid for practice, and the practice game is played on it, placed in its ranking,
// recorded apart and never entered.
#include "game/scenario/TournamentEntry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

using namespace glimmet::testing;

namespace {

// The leftmost visible text that reads wanted: of two tabs with one title, the earlier tournament's.
Spot leftmost(const json& dump, const std::string& wanted)
{
    Spot found{-1, -1};
    for (const auto& t : texts(dump)) {
        if (t.value("text", "") != wanted || !t.contains("glyphs") || t.value("alpha", 0.0) <= 0.05)
            continue;
        const auto& g = t["glyphs"];
        const Spot centre{g["x"].get<double>() + g["width"].get<double>() / 2, g["y"].get<double>() + g["height"].get<double>() / 2};
        if (found.x < 0 || centre.x < found.x)
            found = centre;
    }
    EXPECT_GE(found.x, 0) << "no visible text \"" << wanted << "\"";
    return found;
}

std::string placed(long long mine, long long theirs)
{
    return "WOULD HAVE PLACED " + std::string(mine > theirs ? "1ST" : mine == theirs ? "1ST=" : "2ND") + " OF 2";
}

bool nearAnyMidnight()
{
    // Closing moves the tournament back by about a day; the next one opens on today's date only
    // when it is not just past midnight either.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return nearMidnight() || std::chrono::duration_cast<std::chrono::seconds>(now).count() % 86400 < 10 * 60;
}

} // namespace

TEST(PracticeScenario, AClosedTournamentIsPractisedOnItsGridPlacedInItsRankingAndNeverEntered)
{
    if (nearAnyMidnight())
        GTEST_SKIP() << "too near midnight for a tournament to be entered and closed on one day";
    HeadlessRun run("practice-ann");
    LocalService service(run.folder / "service");
    const Entry ann = playTournament(run, service, "ann", 1280, 800, 2);
    ASSERT_FALSE(ann.words.empty());
    ASSERT_TRUE(service.closeTournaments());
    WordFinder finder(std::string(GLIMMET_ASSETS_PATH) + "/dictionaries/en_US/");

    // Back a day later on her tablet, then on her phone: the tournament Ann entered has closed,
    // and today's is open.
    const struct {
        int width;
        int height;
        int words;
        const char* games;
    } visits[] = {{1280, 800, 1, "1"}, {800, 480, 0, "2"}};
    for (const auto& visit : visits) {
        const std::string name = "practice-" + std::to_string(visit.width) + "x" + std::to_string(visit.height);
        SCOPED_TRACE(name);
        Journey later(run, visit.width, visit.height);
        later.beforeEachRun([&] { return service.startFresh(); });
        later.tap(later.text(look(later, name + "-home"), "PLAY"), PAGE_WAIT);
        const auto dots = Journey::dots(look(later, name + "-modes"));
        ASSERT_GT(dots.size(), static_cast<std::size_t>(TOURNAMENT_MODE));
        later.tap(dots[TOURNAMENT_MODE], 2.5);
        later.tap(later.text(look(later, name + "-panel"), "RESULTS"), 5.0);

        // Today's running tournament shows first; the one Ann entered is the earlier tab.
        later.tap(leftmost(look(later, name + "-scores"), "DAILY"), 1.5);
        const json closed = look(later, name + "-closed");
        later.shot(name + "-closed");
        later.text(closed, "1ST: YOU");
        later.tap(later.text(closed, "PRACTISE"), PAGE_WAIT + 1.5);

        const json info = look(later, name + "-info");
        later.shot(name + "-info");
        EXPECT_EQ(pageOf(info), "play-tournament-practice");
        later.text(info, "PRACTICE");
        later.tap(later.text(info, "PLAY"), 1.5 + COUNTDOWN_WAIT);
        const double start = later.now();
        EXPECT_EQ(playWords(later, finder, name, visit.words, false).size(), static_cast<std::size_t>(visit.words));
        later.wait(std::max(0.0, start + GAME_SECONDS + 3.5 - later.now()));
        const json results = look(later, name + "-result");
        later.shot(name + "-result");
        EXPECT_EQ(later.finish(), 0) << run.output();
        later.text(results, placed(announcedScore(run), ann.score));

        // Nothing of the practice reached the service as an entry: no entry was opened or saved.
        EXPECT_FALSE(run.events("apiEvent", "complete").empty());
        for (const auto& event : run.events("apiEvent")) {
            const std::string id = event["params"].value("id", "");
            EXPECT_NE(id, "init");
            EXPECT_NE(id, "enter");
        }
        const json records = run.store()["users"][0]["records"];
        EXPECT_EQ(records["practice"]["games"], visit.games);
        EXPECT_EQ(records["tournament"]["games"], "1") << "the tournament statistics count only the game entered";
    }

    // The service still ranks Ann's entry alone.
    service.startFresh();
    const std::string url = service.url();
    httplib::Client client(url.substr(0, url.size() - 1));
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%d-%m-%Y", std::gmtime(&now));
    const auto answer = client.Post("/tournament-results.php",
                                    std::string("date=") + today + "&name=CHECK&id=00000000-0000-0000-0000-000000000000",
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    const json day = json::parse(answer->body, nullptr, false);
    ASSERT_EQ(day["response"]["tournaments"].size(), 2u) << answer->body;
    EXPECT_EQ(day["response"]["tournaments"][0]["entries-total"], 1);
    EXPECT_EQ(day["response"]["tournaments"][1]["entries-total"], 0);
    service.stop();
}
