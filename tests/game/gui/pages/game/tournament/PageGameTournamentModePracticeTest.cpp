// Tests of the practice game over a stand-in service: one request for a closed tournament's grid,
// a game on it that is never entered, its results placed in the ranking, records of its own, and
// the answers that stop it.
#include "game/gui/pages/game/tournament/PageGameTournamentModePractice.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/gui/pages/game/GamePageFixture.hpp"
#include "game/gui/pages/game/tournament/LevelInfoTournament.hpp"
#include "game/gui/pages/game/tournament/LevelResultsPractice.hpp"
#include "game/gui/pages/game/tournament/ServicePageChecks.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"
#include "game/gui/pages/game/tournament/TournamentTestGrid.hpp"
#include "game/support/FakeTournamentService.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;
using testing::errorBody;
using testing::offersRetry;

using testing::TOURNAMENT_GAME_TIME;
using testing::TOURNAMENT_GRID;

// Plays a practice game from the request for its grid to the results and back out again. Pages
// talk to m_service through a real APIHandler, so a test first sets the answer, then opens the
// page and lets frames pass with settle(). SetUp leaves a good answer for tournament 7 in place; a
// test that wants another one replaces it before opening.
class PageGameTournamentModePracticeTest : public testing::GamePageFixture {
protected:
    void SetUp() override
    {
        GamePageFixture::SetUp();
        useLevels("");
        for (const auto& [id, text] : std::map<std::string, std::string>{{"mode-title-practice", "Practice"},
                                                                         {"practice-complete", "Would have placed XXX of YYY"}})
            services().dictionary->addWord(id, text);
        services().api = std::make_shared<APIHandler>(m_service.url());
        m_service.answerOK("tournament-grid", {{"tournament", closed()}});
    }

    // The base fixture is torn down while the handler still stands, and the handler is dropped
    // after it. The service is a member, so it outlasts both.
    void TearDown() override
    {
        GamePageFixture::TearDown();
        services().api.reset();
    }

    // A tournament of yesterday with three entries: 40, and 0 twice.
    static json closed(const json& changes = json::object())
    {
        // The id 7 matches the default config of open(), and a record with another id is expected
        // to be turned down. The ranking groups entries by score: one entry at 40 and two at 0.
        json record = {{"id", 7}, {"cycle", 1}, {"date", "24-12-2026"}, {"title", ""}, {"time", TOURNAMENT_GAME_TIME},
                       {"seconds-left", 0}, {"user-status", 2}, {"grid", TOURNAMENT_GRID}, {"params", "diagonals:0"},
                       {"ranking", json::array({{{"score", 40}, {"entries", 1}}, {{"score", 0}, {"entries", 2}}})}};
        // A change replaces a field or adds one but cannot take one away: {"ranking", nullptr}
        // leaves the key in place with a null value.
        for (const auto& [key, value] : changes.items())
            record[key] = value;
        return record;
    }

    // After each frame the task queue is drained, so an answer that has come in is handled before
    // the next frame. The 1e-9 absorbs rounding in the repeated sum: settle(2) should be 120
    // frames, and a total a hair under 2 would otherwise add one more.
    void settle(double seconds)
    {
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
            advance(1.0 / 60);
            engine::TaskQueue::main().waitIdle();
        }
    }

    std::shared_ptr<PageGameTournamentModePractice> open(json config = {{"tournament", 7}})
    {
        auto page = show<PageGameTournamentModePractice>(std::move(config));
        settle(2);
        return page;
    }

    // The parameters of the results panel's button that leads to the page; null without one.
    static json buttonTo(const PageGameTournamentModePractice& page, const std::string& target)
    {
        const auto results = std::dynamic_pointer_cast<LevelResultsPractice>(page.results());
        // The contains() check has to come first, since operator[] on a const json requires the
        // key to exist.
        if (results)
            for (const auto& button : results->buttonList())
                if (button.contains("actions") && button["actions"].value("page", "") == target)
                    return button["actions"]["params"];
        return json();
    }

    testing::FakeTournamentService m_service;
};

TEST_F(PageGameTournamentModePracticeTest, APracticeIsPlayedOnTheTournamentsGridPlacedInItsRankingAndNeverEntered)
{
    // A profile older than practice games has no practice records yet.
    json users = services().cookie->getData("users");
    // The practice group is taken out of the stored user, so the counts of 1 game and 4 letters
    // further down also show that a profile without the group gets it when the results are
    // recorded.
    users[0]["records"].erase("practice");
    services().cookie->saveData("users", users);

    auto page = open({{"tournament", 7}, {"date", "24-12-2026"}});
    EXPECT_EQ(m_service.last("tournament-grid").fields.at("tournament"), "7");
    ASSERT_NE(page->info(), nullptr);
    EXPECT_EQ(page->info()->config["title"], "PRACTICE");
    const auto info = std::dynamic_pointer_cast<LevelInfoTournament>(page->info());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->clock(), nullptr) << "a closed tournament has no time left to count";
    EXPECT_EQ(page->session()->columns(), core::GridData::parse(TOURNAMENT_GRID).columns);
    EXPECT_EQ(page->levelConfig()["diagonals"], 0);
    EXPECT_EQ(page->levelConfig()["time"], TOURNAMENT_GAME_TIME);

    playUntilRunning();
    // A word of four cells, which is where the 4 expected for "letters-most" comes from.
    playWord({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    const long long score = page->session()->score();
    ASSERT_GT(score, 0);
    // The expected place depends on this range. A score between 0 and 40 loses to one entry and
    // beats two, which makes it 2nd, and the player added to the three entries makes "OF 4".
    ASSERT_LT(score, 40);
    // Runs out the whole game time, with two seconds more for the results panel to appear.
    settle(TOURNAMENT_GAME_TIME + 2);

    ASSERT_NE(page->results(), nullptr);
    EXPECT_EQ(page->results()->config["title"], "WOULD HAVE PLACED 2ND OF 4");
    for (const auto& request : m_service.requests())
        EXPECT_EQ(request.action, "tournament-grid") << "a practice asks for its grid and nothing else";
    // A practice counts in its own group and in "all", but must leave the tournament group at 0.
    const auto games = [](const char* group) { return CookieManager::counterValue(services().cookie->getUserGameData(group, "games")); };
    EXPECT_EQ(games("practice"), 1);
    EXPECT_EQ(games("all"), 1);
    EXPECT_EQ(games("tournament"), 0);
    EXPECT_EQ(CookieManager::counterValue(services().cookie->getUserGameData("practice", "letters-most")), 4);

    EXPECT_EQ(buttonTo(*page, "play-tournament-scores"), json({{"date", "24-12-2026"}})) << "Back leads to the day's scores";
    const json again = buttonTo(*page, "play-tournament-practice");
    // buttonTo() gives null when no button leads to the page, and a null is no object, so the test
    // stops here before the replay is opened with it.
    ASSERT_TRUE(again.is_object());

    // Played again from the results: the same grid, with no second request.
    auto replay = open(again);
    EXPECT_EQ(m_service.count("tournament-grid"), 1);
    ASSERT_NE(replay->info(), nullptr);
    EXPECT_EQ(replay->session()->columns(), core::GridData::parse(TOURNAMENT_GRID).columns);

    // Earlier page events are already in the list, so its size is taken first and the one that
    // Back adds is looked at.
    const auto before = pages->size();
    EXPECT_TRUE(replay->backButtonHandle());
    ASSERT_EQ(pages->size(), before + 1);
    EXPECT_EQ(pages->back()["page"], "play-tournament-scores");
    EXPECT_EQ(pages->back()["params"], json({{"date", "24-12-2026"}})) << "played again, it still knows the day";
}

TEST_F(PageGameTournamentModePracticeTest, AnswersThatGiveNoGridToPractiseStopItWithTheirReason)
{
    // Refusals by the service (still open, unknown) offer no Retry, while answers that cannot be
    // read and a service that cannot be reached do. The unreachable case has to stay last: its
    // page is still showing after the loop, and its Retry button is the one clicked there.
    const struct {
        const char* name;
        json answer;
        int status;
        std::string error;
        bool retry;
    } cases[] = {
        {"still open", {{"code", "tournament-open"}, {"response", {{"seconds-left", 60}}}}, 200, TournamentAnswer::STILL_OPEN, false},
        {"unknown", {{"code", "no-tournament"}, {"response", json::object()}}, 200, TournamentAnswer::REFUSAL, false},
        {"another tournament's grid", {{"code", "OK"}, {"response", {{"tournament", closed({{"id", 8}})}}}}, 200,
         TournamentAnswer::UNREADABLE, true},
        {"no ranking", {{"code", "OK"}, {"response", {{"tournament", closed({{"ranking", nullptr}})}}}}, 200,
         TournamentAnswer::UNREADABLE, true},
        {"a grid of the wrong shape", {{"code", "OK"}, {"response", {{"tournament", closed({{"grid", "0:1*01*11"}})}}}}, 200,
         TournamentAnswer::UNREADABLE, true},
        {"the service cannot be reached", json(), 503, "api-load-error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status == 200)
            m_service.answer("tournament-grid", c.answer);
        else
            m_service.refuse("tournament-grid", c.status);
        auto page = open();
        EXPECT_EQ(errorBody(*page), c.error);
        EXPECT_EQ(offersRetry(*page), c.retry);
        EXPECT_EQ(page->grid(), nullptr);
        ASSERT_TRUE(page->error);
        EXPECT_EQ(page->error->config["buttons"][0]["actions"]["page"], "play-tournament-scores");
    }
    // The good answer is put back before the click, so that the repeated request meets it.
    m_service.answerOK("tournament-grid", {{"tournament", closed()}});
    click("retry-api-call");
    settle(2);
    // The loop's page variable is out of scope by now, so the page is taken from the fixture's
    // game.
    EXPECT_NE(std::dynamic_pointer_cast<PageGameTournamentModePractice>(game)->info(), nullptr) << "Retry asks again";
}

} // namespace
} // namespace glimmet
