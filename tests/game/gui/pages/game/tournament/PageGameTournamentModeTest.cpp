// Tests of the tournament game over a stand-in service: the three steps and what each answer lets
// through, broken answers, Retry, the clock before the game, the rules, and a whole entry.
#include "game/gui/pages/game/tournament/PageGameTournamentMode.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Events.hpp"
#include "game/Services.hpp"
#include "game/data/APIHandler.hpp"
#include "game/gui/pages/game/GamePageFixture.hpp"
#include "game/gui/pages/game/LevelCountdown.hpp"
#include "game/gui/pages/game/tournament/LevelResultsTournament.hpp"
#include "game/gui/pages/game/tournament/ServicePageChecks.hpp"
#include "game/gui/pages/game/tournament/TournamentAnswer.hpp"
#include "game/gui/pages/game/tournament/TournamentTestGrid.hpp"
#include "game/support/FakeTournamentService.hpp"
#include "game/templates/Overlay.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;
using testing::errorBody;
using testing::offersRetry;

using testing::TOURNAMENT_GAME_TIME;
using testing::TOURNAMENT_GRID;
// The service hands out this id when an entry is opened, and the page has to send the same one
// back when it saves.
constexpr long long ENTRY_ID = 11;

// Takes the page through its three steps: "info" fetches the tournament, "init" opens an entry
// when Play is pressed, and "enter" saves it after the game. The tests name a step by these words;
// reach() plays up to it, actionOf() gives the service action behind it, and wentOn() tells
// whether its answer let the game continue. answerWell() sets good answers for all three, so a
// case spoils a single one, runs, and calls answerWell() again before the next.
class PageGameTournamentModeTest : public testing::GamePageFixture {
protected:
    void SetUp() override
    {
        GamePageFixture::SetUp();
        useLevels("");
        for (const auto& [id, text] : std::map<std::string, std::string>{{"mode-title-tournament", "Tournament"},
                                                                         {"tournament-complete", "You placed XXX"}})
            services().dictionary->addWord(id, text);
        // The page sends this language as the entry's "dictionary", which the test of a whole
        // entry checks.
        services().cookie->saveUserData("language", "en_GB");
        services().api = std::make_shared<APIHandler>(m_service.url());
        answerWell();
    }

    // The answers of a tournament open for hours, which every step passes.
    void answerWell()
    {
        m_service.answerOK("tournament-info", {{"tournament", tournament()}});
        // The entry id comes with this answer alone; the tournament of the info step has none.
        m_service.answerOK("tournament-entry-init", {{"tournament", withKeys(tournament(), {{"entry-id", ENTRY_ID}})}});
        m_service.answerOK("tournament-entry-save", saved());
    }

    // The page goes first, with the base fixture, and the handler it used is dropped afterwards.
    void TearDown() override
    {
        GamePageFixture::TearDown();
        services().api.reset();
    }

    // The record is taken by value, so the caller's stays as it was. Keys are set at the top level
    // only: a change to "entry" replaces that whole object, and no key can be removed this way.
    static json withKeys(json record, const json& keys)
    {
        for (const auto& [key, value] : keys.items())
            record[key] = value;
        return record;
    }

    // An open tournament not yet entered: 3600 seconds left and user status 0. Its params
    // deliberately mix two known rules with the unknown "foo", which the test of the rules looks
    // for.
    static json tournament(const json& changes = json::object())
    {
        return withKeys({{"id", 7}, {"cycle", 1}, {"date", "25-12-2026"}, {"title", ""}, {"time", TOURNAMENT_GAME_TIME},
                         {"seconds-left", 3600}, {"user-status", 0}, {"grid", TOURNAMENT_GRID},
                         {"params", "diagonals:0,minWordLength:4,foo:9"}},
                        changes);
    }

    // The changes go into the tournament inside the answer, not into the answer itself. To alter
    // "entry-saved", a test wraps the result in withKeys().
    static json saved(const json& changes = json::object())
    {
        return {{"entry-saved", "OK"},
                {"tournament", withKeys(tournament({{"user-status", 1}, {"entry", {{"position", 3}, {"suffix", "="}, {"score", 0}, {"words", 0}}}}),
                                        changes)}};
    }

    // Frame by frame, with the service's answers delivered as they come.
    void settle(double seconds)
    {
        // The small tolerance keeps a rounding error in the sum of sixtieths from adding a frame,
        // since some tests check moments only half a second from an event.
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
            advance(1.0 / 60);
            engine::TaskQueue::main().waitIdle();
        }
    }

    std::shared_ptr<PageGameTournamentMode> open()
    {
        auto page = show<PageGameTournamentMode>();
        settle(2);
        return page;
    }

    // Opens the page and goes on to the step: "info" stays at the information panel, "init" presses
    // Play, "enter" plays the game to its end.
    std::shared_ptr<PageGameTournamentMode> reach(const std::string& step)
    {
        auto page = open();
        if (step == "info")
            return page;
        click("play");
        settle(1);
        // Four seconds for the count-in, then the whole game, then two more for the save to be
        // answered and the results to show.
        if (step == "enter")
            settle(4 + TOURNAMENT_GAME_TIME + 2);
        return page;
    }

    // Whether the step's answer let the game go on: panel, count-in, results.
    static bool wentOn(const PageGameTournamentMode& page, const std::string& step)
    {
        if (step == "info")
            return page.info() != nullptr;
        // By the time this is asked the count-in may already be over, so a game that is running
        // counts as well as a countdown on the screen.
        if (step == "init")
            return page.countdown() != nullptr || !page.isPaused();
        return page.results() != nullptr;
    }

    static const char* actionOf(const std::string& step)
    {
        return step == "info" ? "tournament-info" : step == "init" ? "tournament-entry-init" : "tournament-entry-save";
    }

    testing::FakeTournamentService m_service;
};

TEST_F(PageGameTournamentModeTest, RulesAreTheDefaultsWithTheTournamentsParamsAndTime)
{
    // A copy taken before the page opens. Comparing it at the end shows that the tournament's
    // params were not written into the shared defaults.
    const json defaults = services().levels->getSpecialLevelInfo("defaults");
    auto page = open();
    ASSERT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->levelConfig()["diagonals"], 0);
    EXPECT_EQ(page->levelConfig()["minWordLength"], 4);
    EXPECT_EQ(page->levelConfig()["time"], TOURNAMENT_GAME_TIME);
    // A rule that the params do not mention keeps its default, and "foo", which no rule answers
    // to, is left out of the record.
    EXPECT_EQ(page->levelConfig()["maxWordLength"], defaults["maxWordLength"]);
    EXPECT_FALSE(page->levelConfig().contains("foo"));
    EXPECT_EQ(services().levels->getSpecialLevelInfo("defaults"), defaults) << "a later game keeps the plain defaults";
    EXPECT_EQ(page->session()->columns(), core::GridData::parse(TOURNAMENT_GRID).columns);
}

TEST_F(PageGameTournamentModeTest, TheEntryCheckAtEachStep)
{
    // At info and init a game must still fit in: 100 seconds left for a game of 120 is too late,
    // while exactly one game's length passes. At zero or below the tournament counts as closed
    // instead. User status 1 means a pending entry and stops both steps, but at enter it is the
    // entry just saved and passes. Status 2 is a duplicate at info and at enter.
    const struct {
        const char* name;
        std::string step;
        json changes;
        std::string error;
    } cases[] = {
        {"too late at info", "info", {{"seconds-left", 100}, {"time", 120}}, "tournament-info-error-time"},
        {"pending at info", "info", {{"user-status", 1}}, "tournament-info-error-entry-pending"},
        {"entered at info", "info", {{"user-status", 2}}, "tournament-info-error-entry-dupe"},
        {"closed at info", "info", {{"seconds-left", 0}}, "tournament-info-error-closed"},
        {"closed long ago", "info", {{"seconds-left", -40}}, "tournament-info-error-closed"},
        {"exactly one game left", "info", {{"seconds-left", TOURNAMENT_GAME_TIME}}, ""},
        {"pending at init", "init", {{"user-status", 1}}, "tournament-info-error-entry-pending"},
        {"too late at init", "init", {{"seconds-left", 100}, {"time", 120}}, "tournament-info-error-time"},
        {"the saved entry is the pending one", "enter", {{"user-status", 1}}, ""},
        // A save comes a game's length after the entry opened: less than a game is left by then.
        {"saved near the close", "enter", {{"seconds-left", 1}}, ""},
        {"entered before at enter", "enter", {{"user-status", 2}}, "tournament-info-error-entry-dupe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The change goes into the answer of the case's own step and the earlier steps keep their
        // good ones, or reach() would stop before the step under test.
        if (c.step == "info")
            m_service.answerOK("tournament-info", {{"tournament", tournament(c.changes)}});
        else if (c.step == "init")
            m_service.answerOK("tournament-entry-init", {{"tournament", withKeys(tournament(c.changes), {{"entry-id", ENTRY_ID}})}});
        else
            m_service.answerOK("tournament-entry-save", saved(c.changes));
        auto page = reach(c.step);
        EXPECT_EQ(errorBody(*page), c.error);
        // A case either shows its error or goes on, so an error panel over a game that continues
        // would fail too.
        EXPECT_EQ(wentOn(*page, c.step), c.error.empty());
        EXPECT_FALSE(offersRetry(*page)) << "Retry would only be refused again";
        answerWell();
    }
}

TEST_F(PageGameTournamentModeTest, BrokenAnswersShowTheErrorPanelWithRetryAndBuildNothing)
{
    // An envelope in order around a tournament that is text instead of an object.
    const json broken = {{"code", "OK"}, {"response", {{"tournament", "seven"}}}};
    // Each answer has one thing wrong. The time has to be a whole number from 1 to 3600: "5", 0,
    // -5, 4.5 and 3601 are turned down. The 3601 case also raises the seconds left to 99999,
    // because with 3600 it would be too late as well. The date 31-02-2026 has the right form but
    // is no real day. An entry for tournament 8 carries a good entry id, which leaves the
    // tournament's id as the only reason.
    const struct {
        const char* name;
        std::string step;
        // The whole body, sent as it stands through answer(), so that the envelope can be broken
        // too. Keys are taken out by small lambdas, as tournament() can only set them.
        json answer;
    } cases[] = {
        {"no envelope", "info", json::array({"OK"})},
        {"no response", "info", {{"code", "OK"}}},
        {"tournament not a record", "info", broken},
        {"time missing", "info", {{"code", "OK"}, {"response", {{"tournament", [] { json t = tournament(); t.erase("time"); return t; }()}}}}},
        {"time as text", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"time", "5"}})}}}}},
        {"time zero", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"time", 0}})}}}}},
        {"time negative", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"time", -5}})}}}}},
        {"time over an hour", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"time", 3601}, {"seconds-left", 99999}})}}}}},
        {"time with a fraction", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"time", 4.5}})}}}}},
        {"seconds-left huge", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"seconds-left", 1e15}})}}}}},
        {"seconds-left as text", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"seconds-left", "3600"}})}}}}},
        {"user-status unknown", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"user-status", 7}})}}}}},
        {"id missing", "info", {{"code", "OK"}, {"response", {{"tournament", [] { json t = tournament(); t.erase("id"); return t; }()}}}}},
        {"params missing", "info", {{"code", "OK"}, {"response", {{"tournament", [] { json t = tournament(); t.erase("params"); return t; }()}}}}},
        {"date not a day", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"date", "31-02-2026"}})}}}}},
        {"grid missing", "info", {{"code", "OK"}, {"response", {{"tournament", [] { json t = tournament(); t.erase("grid"); return t; }()}}}}},
        {"grid malformed", "info", {{"code", "OK"}, {"response", {{"tournament", tournament({{"grid", "0:1:2*012"}})}}}}},
        {"grid of five columns", "info",
         {{"code", "OK"}, {"response", {{"tournament", tournament({{"grid", std::string(TOURNAMENT_GRID) + ",0:1:2*012*111"}})}}}}},
        {"grid columns too short", "info",
         {{"code", "OK"}, {"response", {{"tournament", tournament({{"grid", "0:1*01*11,0:1*01*11,0:1*01*11,0:1*01*11"}})}}}}},
        {"no entry id", "init", {{"code", "OK"}, {"response", {{"tournament", tournament()}}}}},
        {"entry id zero", "init", {{"code", "OK"}, {"response", {{"tournament", tournament({{"entry-id", 0}})}}}}},
        {"entry of another tournament", "init",
         {{"code", "OK"}, {"response", {{"tournament", tournament({{"id", 8}, {"entry-id", ENTRY_ID}})}}}}},
        {"saved entry without a position", "enter",
         {{"code", "OK"}, {"response", {{"entry-saved", "OK"}, {"tournament", tournament({{"user-status", 1}, {"entry", {{"suffix", ""}}}})}}}}},
        {"saved entry with an odd suffix", "enter",
         {{"code", "OK"},
          {"response", {{"entry-saved", "OK"}, {"tournament", tournament({{"user-status", 1}, {"entry", {{"position", 2}, {"suffix", "th"}}}})}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_service.answer(actionOf(c.step), c.answer);
        auto page = reach(c.step);
        EXPECT_EQ(errorBody(*page), TournamentAnswer::UNREADABLE);
        EXPECT_TRUE(offersRetry(*page));
        EXPECT_FALSE(wentOn(*page, c.step));
        EXPECT_EQ(page->preload, nullptr);
        // Limited to the first step, because by init and enter the grid has been built from a good
        // info answer.
        if (c.step == "info") {
            EXPECT_EQ(page->grid(), nullptr) << "no grid, bars or panel of a tournament that did not arrive";
        }
        answerWell();
    }
}

TEST_F(PageGameTournamentModeTest, RefusalsSayWhatWasRefusedAndOfferNoRetry)
{
    // A refused save has its own text, NOT_SAVED, apart from the REFUSAL of the first two steps.
    // The last case shows that the code "OK" is not enough: "entry-saved" has to be "OK" as well.
    const struct {
        const char* name;
        std::string step;
        json answer;
        const char* error;
    } cases[] = {
        {"refused at info", "info", {{"code", "no-tournament"}, {"response", json::object()}}, TournamentAnswer::REFUSAL},
        {"refused at init", "init", {{"code", "no-tournament"}, {"response", json::object()}}, TournamentAnswer::REFUSAL},
        {"refused at enter", "enter", {{"code", "late"}, {"response", json::object()}}, TournamentAnswer::NOT_SAVED},
        {"entry not saved", "enter", {{"code", "OK"}, {"response", withKeys(saved(), {{"entry-saved", "no"}})}}, TournamentAnswer::NOT_SAVED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_service.answer(actionOf(c.step), c.answer);
        auto page = reach(c.step);
        EXPECT_EQ(page->preload, nullptr);
        EXPECT_EQ(errorBody(*page), c.error);
        EXPECT_FALSE(offersRetry(*page));
        EXPECT_FALSE(wentOn(*page, c.step));
        answerWell();
    }
}

TEST_F(PageGameTournamentModeTest, RetryRepeatsTheStepThatFailed)
{
    for (const std::string step : {"info", "init", "enter"}) {
        SCOPED_TRACE(step);
        // Written out with its envelope, since answer() sends a body as it is, whereas answerOK()
        // is given the response alone.
        const json good = step == "info"   ? json{{"code", "OK"}, {"response", {{"tournament", tournament()}}}}
                          : step == "init" ? json{{"code", "OK"}, {"response", {{"tournament", withKeys(tournament(), {{"entry-id", ENTRY_ID}})}}}}
                                           : json{{"code", "OK"}, {"response", saved()}};
        m_service.refuse(actionOf(step));
        auto page = reach(step);
        EXPECT_EQ(errorBody(*page), "api-load-error");
        ASSERT_TRUE(offersRetry(*page));
        // The page still names the failed step as its status, which is the step that Retry has to
        // repeat.
        EXPECT_EQ(page->currentStatus(), step);

        m_service.answer(actionOf(step), good);
        click("retry-api-call");
        settle(2);
        EXPECT_EQ(page->error, nullptr);
        // One failed request and one repeated. The count runs over the whole test, so the order of
        // the loop matters: with info, init, enter, no earlier round has sent the action being
        // counted. Were enter to come before init, the count for init would already stand at one.
        EXPECT_EQ(m_service.count(actionOf(step)), 2);
        EXPECT_TRUE(wentOn(*page, step));
        answerWell();
    }
}

TEST_F(PageGameTournamentModeTest, TheClockEndsTheVisitOnlyBeforeTheGame)
{
    // The tournament arrives 0.6 s after the page opens; its clock ticks each second from then on.
    const struct {
        const char* name;
        long long secondsLeft;
        double noticeAt;
        std::string error;
    } cases[] = {
        {"reaching the game length", TOURNAMENT_GAME_TIME + 3, 3.6, "tournament-info-error-time"},
        {"reaching the close", TOURNAMENT_GAME_TIME, 0.6 + TOURNAMENT_GAME_TIME, "tournament-info-error-closed"},
    };
    // In the first case three ticks take the clock from the game length plus 3 down to the game
    // length, at 0.6 + 3 = 3.6 s. In the second it starts at the game length, which the info step
    // still accepts, and no notice comes until it reaches zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_service.answerOK("tournament-info", {{"tournament", tournament({{"seconds-left", c.secondsLeft}})}});
        auto page = show<PageGameTournamentMode>();
        // Looks half a second before the notice is due and, after one more second, half a second
        // past it: for 3.6 s that is at 3.1 and 4.1.
        settle(c.noticeAt - 0.5);
        ASSERT_NE(page->info(), nullptr);
        EXPECT_EQ(page->error, nullptr);
        settle(1);
        EXPECT_EQ(errorBody(*page), c.error);
        EXPECT_EQ(page->info(), nullptr);
        EXPECT_FALSE(offersRetry(*page));
        answerWell();
    }

    auto page = reach("init");
    // Waits out the count-in, as the clock is to end while a game is being played.
    settle(4);
    ASSERT_FALSE(page->isPaused());
    // The end of the clock is sent by hand, since the answer in force leaves an hour on it.
    Helper::stageEvent(events::CLOCK, {{"method", events::method::END}});
    EXPECT_EQ(page->error, nullptr) << "a game under way is played to its end";
}

TEST_F(PageGameTournamentModeTest, AWholeEntryFromTournamentToResults)
{
    auto page = open();
    ASSERT_NE(page->info(), nullptr);
    EXPECT_EQ(page->info()->config["title"], "TOURNAMENT");
    EXPECT_EQ(m_service.last("tournament-info").fields.at("fullData"), "1");

    click("play");
    // The panel goes at the click itself and the fetching panel takes its place, before the
    // service has answered.
    EXPECT_EQ(page->info(), nullptr);
    ASSERT_NE(page->preload, nullptr);
    settle(1);
    const auto init = m_service.last("tournament-entry-init").fields;
    // The fields of a request are text, so the numeric ids are compared as strings.
    EXPECT_EQ(init.at("tournament"), "7");
    EXPECT_EQ(init.at("dictionary"), "en_GB");
    EXPECT_EQ(page->entryID(), ENTRY_ID);

    settle(4);
    ASSERT_FALSE(page->isPaused());
    EXPECT_FALSE(page->redirectOnTimeError());
    // The game is counted once it starts, not when it ends: the count is already 1 with the whole
    // game still to play.
    EXPECT_EQ(CookieManager::counterValue(services().cookie->getUserGameData("tournament", "games")), 1);
    // Four cells, just enough for the tournament's minWordLength of 4. It is also the reason for
    // the one word and four letters in the records below.
    playWord({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    // Had the word been turned down, the save would be compared with an empty game, so the test
    // stops here in that case.
    ASSERT_FALSE(page->session()->words().empty());
    settle(TOURNAMENT_GAME_TIME + 2);

    const auto save = m_service.last("tournament-entry-save").fields;
    EXPECT_EQ(save.at("tournament"), "7");
    EXPECT_EQ(save.at("entry"), std::to_string(ENTRY_ID));
    // Score and words are compared with the session's own, so the test does not depend on how a
    // word is scored.
    EXPECT_EQ(save.at("score"), std::to_string(page->session()->score()));
    EXPECT_EQ(save.at("scoreData"), page->session()->wordData());
    ASSERT_NE(page->results(), nullptr);
    // The place is the service's, position 3 with "=", and is not worked out from the score
    // played.
    EXPECT_EQ(page->results()->config["title"], "YOU PLACED 3RD=");
    EXPECT_EQ(page->resultsInfo()["response"], saved());
    auto results = std::dynamic_pointer_cast<LevelResultsTournament>(page->results());
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->shareData["type"], "game_tournament");
    EXPECT_EQ(CookieManager::counterValue(services().cookie->getUserGameData("tournament", "words-most")), 1);
    EXPECT_EQ(CookieManager::counterValue(services().cookie->getUserGameData("all", "letters-most")), 4);

    const auto before = pages->size();
    EXPECT_TRUE(page->backButtonHandle());
    ASSERT_EQ(pages->size(), before + 1);
    EXPECT_EQ(pages->back()["page"], "play");
    // The target is looked up by mode name, so the menu scrolls to the tournament panel wherever
    // that mode stands in the order.
    EXPECT_EQ(pages->back()["params"]["autoScroll"], Helper::gameModeLookup("tournament"));
}

} // namespace
} // namespace glimmet
