// Tests of the tournament scores page: from the list of days to a day's results, the tabs and
// subtitles of its tournaments, the rows with cups, a running tournament's caveat and refetch,
// days picked again or changed quickly, and failed or broken answers.
#include "game/gui/pages/game/tournament/PageGameTournamentModeScores.hpp"

#include "ScoresPageFixture.hpp"
#include "game/Events.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/game/tournament/results/TournamentResultsPanel.hpp"
#include "game/gui/pages/generic/ErrorPanel.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/generic/calendar/Calendar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::GenericListItem;
using glimmet::PageGameTournamentModeScores;
using glimmet::services;
using Place = glimmet::PageGameTournamentModeScores::Place;
using nlohmann::json;

namespace {

// One row of a tournament's list in the form the service sends it. The rank and its "=" for a
// shared place are separate fields, and "me" is the text "1" or "0", not a boolean.
json entry(int rank, const char* suffix, const char* name, int score, bool me = false)
{
    return {{"rank", rank}, {"suffix", suffix}, {"name", name}, {"score", score}, {"me", me ? "1" : "0"}};
}

// Drives the scores page from the list of days to the results of one day, with a service whose
// answers the tests choose. The helpers read what the results panel shows as plain lists, which
// lets a table of cases compare tabs, rows and cups in one go. The calendar is worked by sending
// its stage events. The page is held by the fixture, so tests that open it several times remove it
// between rounds. Times matter: settle() has to cover both the service's answers and the panels'
// moves.
class PageGameTournamentModeScoresTest : public glimmet::testing::ScoresPageFixture {
protected:
    std::vector<std::string> tabTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& tab : page->resultsPanel()->tabs().items())
            titles.push_back(tab->title()->text());
        return titles;
    }

    // The cast is unchecked, so it relies on the rows being GenericListItem objects, as does
    // cups().
    std::vector<std::string> rowLabels() const
    {
        std::vector<std::string> labels;
        for (const auto& item : page->resultsPanel()->rows().items())
            labels.push_back(std::static_pointer_cast<GenericListItem>(item)->label()->text());
        return labels;
    }

    // The big tile's letter of each row, -2 for a row without one.
    std::vector<int> cups() const
    {
        // By the cases below, ranks 1, 2 and 3 give the letters 96, 97 and 7, and rank 4 has no
        // big tile. The letter is read from the row's config, and only when the tile exists.
        std::vector<int> letters;
        for (const auto& item : page->resultsPanel()->rows().items()) {
            const auto row = std::static_pointer_cast<GenericListItem>(item);
            letters.push_back(row->bigTile() ? row->config["tileLetter"].get<int>() : -2);
        }
        return letters;
    }

    // Takes the place of a click on a day of the calendar; the date is written day first, as in
    // "05-04-2014".
    static void pick(const std::string& date)
    {
        glimmet::Helper::stageEvent(glimmet::events::CALENDAR, {{"method", "set"}, {"date", date}});
    }
};

TEST_F(PageGameTournamentModeScoresTest, TheListBringsTheCalendarWhichPicksTheLatestDayAndMovesLeft)
{
    answerResults(json::array());
    open();
    // Half a second is short enough to catch the page while the list is still being fetched, with
    // the fetching panel in the centre and no calendar yet.
    settle(0.5);
    ASSERT_TRUE(page->preload) << "fetching the days";
    EXPECT_FLOAT_EQ(page->preload->x(), page->placeX(Place::Centre, 6 * TILE));
    EXPECT_EQ(page->apiLast(), "list");
    // Six seconds cover the whole chain: the list arrives, the calendar appears and picks the
    // latest day, moves left, and that day's results come in on the right.
    settle(6);
    ASSERT_TRUE(page->calendar());
    EXPECT_EQ(page->currentDate(), "18-04-2014");
    EXPECT_FALSE(page->calendarInMiddle());
    EXPECT_FLOAT_EQ(page->calendar()->x(), page->placeX(Place::Left, page->panelWidth()));
    ASSERT_TRUE(page->resultsPanel());
    EXPECT_FLOAT_EQ(page->resultsPanel()->x(), page->placeX(Place::Right, page->panelWidth()));
    EXPECT_EQ(page->resultsPanel()->title()->text(), "FRIDAY 18TH APR 2014");
    EXPECT_EQ(service.last("tournament-results").fields.at("date"), "18-04-2014");
    EXPECT_FALSE(page->preload);
}

TEST_F(PageGameTournamentModeScoresTest, OpenedOnADayWithTournamentsItShowsThatDayElseTheLatest)
{
    answerResults(json::array());
    // Only the first date asked for has tournaments. The second is a day without any, the third
    // has the right day and month in another year, and "April" is no date; these three fall back
    // to the latest day, 18-04-2014.
    for (const auto& [asked, shown] : std::vector<std::pair<std::string, std::string>>{
             {"05-04-2014", "05-04-2014"}, {"06-04-2014", "18-04-2014"}, {"05-04-2015", "18-04-2014"}, {"April", "18-04-2014"}}) {
        SCOPED_TRACE(asked);
        // The fixture keeps the page between rounds, and there is none yet in the first.
        if (page)
            page->removeFromParent();
        open({{"date", asked}});
        settle(6);
        EXPECT_EQ(page->currentDate(), shown);
        // The request is checked as well as the page's own date, so a page that shows one day and
        // asks for another would fail.
        EXPECT_EQ(service.last("tournament-results").fields.at("date"), shown);
        ASSERT_TRUE(page->resultsPanel());
    }
}

TEST_F(PageGameTournamentModeScoresTest, TabsSubtitlesRowsAndCaveatFollowTheTournaments)
{
    // What the service sends for the day, followed by what the panel has to show for it. "nobody"
    // stands for the intro title, and its default lets the cases with entries leave it out.
    struct Case {
        const char* name;
        json tournaments;
        std::vector<std::string> tabs;
        std::string subtitle;
        std::vector<std::string> rows;
        std::vector<int> cups;
        bool caveat;
        bool nobody = false;
    };
    // In the first case the last tournament shows, so Zed's row from the first is not expected.
    // "20TH OF 40" comes from the "me" record and the total, as the player is in no listed row,
    // and the asterisk goes with the caveat of a running tournament. In the second, the row
    // flagged as the player's reads "YOU" instead of "ANN". The totals also cover the singular: 1
    // gives "1 ENTRY", 0 gives "0 ENTRIES".
    const std::vector<Case> cases = {
        {"two tournaments, the second running, the player ranked outside the list",
         {{{"cycle", 1}, {"seconds-left", 0}, {"entries-total", 1}, {"entries", {entry(1, "", "Zed", 50)}}},
          {{"cycle", 2}, {"seconds-left", 60}, {"entries-total", 40}, {"me", {{"rank", 20}, {"suffix", ""}}},
           {"entries", {entry(1, "", "Bo", 90)}}}},
         {"DAILY", "WEEKLY"}, "YOU PLACED 20TH OF 40 ENTRIES*", {"1ST: BO"}, {96}, true},
        {"the player's own row among shared ranks",
         {{{"cycle", 1}, {"seconds-left", 0}, {"entries-total", 4}, {"me", {{"rank", 2}, {"suffix", "="}}},
           {"entries", {entry(1, "", "ann lee", 70), entry(2, "=", "Ann", 60, true), entry(2, "=", "Bob", 60),
                        entry(4, "", "Dave", 10)}}}},
         {"DAILY"}, "YOU PLACED 2ND= OF 4 ENTRIES", {"1ST: ANN LEE", "2ND=: YOU", "2ND=: BOB", "4TH: DAVE"},
         {96, 97, 97, -2}, false},
        {"one entry, not the player's",
         {{{"cycle", 2}, {"seconds-left", 0}, {"entries-total", 1}, {"entries", {entry(3, "", "Cy", 5)}}}},
         {"WEEKLY"}, "1 ENTRY", {"3RD: CY"}, {7}, false},
        {"a tournament nobody entered",
         {{{"cycle", 1}, {"seconds-left", 0}, {"entries-total", 0}, {"entries", json::array()}}},
         {"DAILY"}, "0 ENTRIES", {}, {}, false, true},
        {"a day without tournaments", json::array(), {}, "NO ENTRIES FOR THIS DAY", {}, {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerResults(c.tournaments);
        openOnResults();
        ASSERT_TRUE(page->resultsPanel());
        EXPECT_EQ(tabTitles(), c.tabs);
        const auto& tabs = page->resultsPanel()->tabs().items();
        // The day without tournaments has no tabs, and back() must not be called on an empty list.
        if (!tabs.empty()) {
            EXPECT_TRUE(tabs.back()->selected()) << "the last tournament shows first";
        }
        EXPECT_EQ(page->resultsPanel()->intro().title() != nullptr, c.nobody);
        EXPECT_EQ(page->resultsPanel()->titleTwo()->text(), c.subtitle);
        EXPECT_EQ(rowLabels(), c.rows);
        EXPECT_EQ(cups(), c.cups);
        EXPECT_EQ(page->caveatShown(), c.caveat);
        // The flag and the visible state are checked apart: the caveat exists in both cases and is
        // shown or hidden through its alpha.
        EXPECT_FLOAT_EQ(page->caveat()->alpha(), c.caveat ? 1.0f : 0.0f);
        page->removeFromParent();
    }
}

TEST_F(PageGameTournamentModeScoresTest, ARunningTournamentIsFetchedAgainOneSecondAfterItCloses)
{
    answerResults({{{"cycle", 1}, {"seconds-left", 60}, {"entries-total", 0}, {"entries", json::array()}}});
    open();
    // The refetch is set when the running tournament's tab shows.
    for (int frames = 0; !page->caveatShown() && frames < 600; ++frames)
        settle(0.1);
    // The loop looks every 0.1 s, so the tab has been showing for at most about that long here.
    // The times that follow build on this.
    ASSERT_TRUE(page->caveatShown());
    const int fetched = service.count("tournament-results");
    // With 60 seconds left, the refetch is due 61 s after the tab shows. At most 0.1 s has gone
    // by, so 60.8 s more ends between 60.8 and 60.9, just before it.
    settle(60.8);
    EXPECT_FALSE(page->preload);
    // Set before the refetch goes out, so that the second answer reports the tournament as closed.
    answerResults({{{"cycle", 1}, {"seconds-left", 0}, {"entries-total", 0}, {"entries", json::array()}}});
    // Another 0.3 s brings the time to between 61.1 and 61.2, just past the refetch and early
    // enough to see the fetching panel.
    settle(0.3);
    EXPECT_TRUE(page->preload) << "fetching again";
    settle(3);
    EXPECT_EQ(service.count("tournament-results"), fetched + 1);
    EXPECT_FALSE(page->caveatShown()) << "closed now";
    // Longer than the first wait of 61 s: a closed tournament must not set a further refetch.
    settle(70);
    EXPECT_EQ(service.count("tournament-results"), fetched + 1);
}

TEST_F(PageGameTournamentModeScoresTest, TheSameDayPickedAgainIsNotFetchedAnotherDayIs)
{
    answerResults(json::array());
    openOnResults();
    // Opening the page has already fetched results, so the counts are compared with this number
    // and not with zero.
    const int fetched = service.count("tournament-results");
    pick("18-04-2014");
    settle(2);
    EXPECT_EQ(service.count("tournament-results"), fetched);
    pick("05-04-2014");
    settle(2);
    EXPECT_EQ(service.count("tournament-results"), fetched + 1);
    EXPECT_EQ(page->currentDate(), "05-04-2014");
    // The panel's own results are checked too, as the page could have changed its date while still
    // showing the old day's panel.
    EXPECT_EQ(page->resultsPanel()->results().date, "05-04-2014");
}

TEST_F(PageGameTournamentModeScoresTest, AnAnswerForADayNoLongerWantedChangesNothing)
{
    answerResults({{{"cycle", 1}, {"seconds-left", 0}, {"entries-total", 0}, {"entries", json::array()}}});
    openOnResults();
    pick("05-04-2014");
    // The request for the new day is out, its answer not yet in: one for the old day arrives.
    run(0.4);
    // A complete and valid answer, so the one reason to turn it away is its date: 18-04-2014 when
    // 05-04-2014 is wanted.
    const json stale = {{"code", "OK"}, {"response", {{"date", "18-04-2014"}, {"tournaments", json::array()}}}};
    // Sent straight onto the stage, past the service, which allows an answer to arrive at a moment
    // the test chooses.
    glimmet::Helper::stageEvent(glimmet::events::API, {{"method", "complete"}, {"id", "results"}, {"data", stale}});
    run(1);
    EXPECT_FALSE(page->resultsPanel()) << "the old day's results stay away";
    EXPECT_TRUE(page->preload) << "still fetching the new day";
    // Now the service's own answer for the new day comes in and is shown, so the stale one has not
    // ended the wait for it.
    settle(2);
    ASSERT_TRUE(page->resultsPanel());
    EXPECT_EQ(page->resultsPanel()->results().date, "05-04-2014");
}

TEST_F(PageGameTournamentModeScoresTest, AMonthWithoutTournamentDaysBringsTheCalendarBackAlone)
{
    answerResults(json::array());
    openOnResults();
    // The page stands in April 2014 on its latest day, and one month back there is no day with
    // tournaments to pick.
    glimmet::Helper::stageEvent(glimmet::events::CALENDAR, {{"method", "monthBack"}});
    settle(2);
    EXPECT_TRUE(page->calendarInMiddle());
    EXPECT_FLOAT_EQ(page->calendar()->x(), page->placeX(Place::Centre, page->panelWidth()));
    EXPECT_FALSE(page->resultsPanel());
    EXPECT_EQ(page->currentDate(), "");
}

TEST_F(PageGameTournamentModeScoresTest, FailedOrBrokenAnswersShowTheErrorPanelWhereThePanelWouldStand)
{
    // The place tells which request fails: a broken list leaves its error in the centre, where the
    // calendar would first appear, and broken results leave theirs on the right, beside the
    // calendar.
    struct Case {
        const char* name;
        std::function<void(glimmet::testing::FakeTournamentService&)> setUp;
        Place place;
    };
    const std::vector<Case> cases = {
        {"the list refused", [](auto& s) { s.refuse("tournament-list"); }, Place::Centre},
        {"the list not JSON", [](auto& s) { s.answerText("tournament-list", "<html>"); }, Place::Centre},
        {"items not a list", [](auto& s) { s.answerOK("tournament-list", {{"items", "05-04-2014"}}); }, Place::Centre},
        {"results refused", [](auto& s) { s.refuse("tournament-results"); }, Place::Right},
        {"tournaments not a list",
         [](auto& s) { s.answerOK("tournament-results", {{"date", "18-04-2014"}, {"tournaments", {{"cycle", 1}}}}); },
         Place::Right},
        {"results without their day",
         [](auto& s) { s.answerOK("tournament-results", {{"tournaments", json::array()}}); }, Place::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good answers go in first and the case then spoils one of them; the other way round,
        // they would overwrite the failure. For the cases on the right the list has to stay good,
        // or the page would not get as far as asking for results.
        answerResults(json::array());
        service.answerOK("tournament-list", {{"items", {"18-04-2014"}}});
        c.setUp(service);
        openOnResults();
        ASSERT_TRUE(page->error);
        EXPECT_FLOAT_EQ(page->error->x(), page->placeX(c.place, page->panelWidth()));
        EXPECT_FALSE(page->preload);
        EXPECT_FALSE(page->resultsPanel());

        // Retry asks again for what failed; with a good answer the page goes on.
        const std::string action = c.place == Place::Centre ? "tournament-list" : "tournament-results";
        const int asked = service.count(action);
        // Both answers are made good again before the click, as the page needs the list and then
        // the results to reach its panel.
        answerResults(json::array());
        service.answerOK("tournament-list", {{"items", {"18-04-2014"}}});
        click(PageGameTournamentModeScores::RETRY_ACTION);
        // Checked before any time passes: the click itself takes the error panel away.
        EXPECT_FALSE(page->error);
        settle(6);
        // One more request for the action that failed, so Retry repeats it once and does not go on
        // asking.
        EXPECT_EQ(service.count(action), asked + 1);
        EXPECT_TRUE(page->resultsPanel());
        page->removeFromParent();
    }
}

TEST_F(PageGameTournamentModeScoresTest, ARefusalLeavesTheFetchingPanelAndShowsNoError)
{
    // This answer is well formed but has a code other than "OK", which sets it apart from the
    // refused and broken ones in the test above. The four seconds that follow stay below its
    // "retry-after" of 5.
    service.answer("tournament-list", json{{"code", "rate-limited"}, {"response", {{"retry-after", 5}}}});
    open();
    settle(4);
    EXPECT_TRUE(page->preload);
    EXPECT_FALSE(page->error);
    EXPECT_FALSE(page->calendar());
}

TEST_F(PageGameTournamentModeScoresTest, TheHeaderLeadsBackToTheTournamentPanel)
{
    // Recording has to begin before the page opens, because the header event is sent while it
    // does.
    const auto headers = record("headerEvent");
    open();
    ASSERT_FALSE(headers->empty());
    const auto& header = headers->front();
    EXPECT_EQ(header["title"], "header-tournament-scores");
    EXPECT_EQ(header["iconBack"], "play");
    EXPECT_EQ(header["iconClose"], "menu");
    EXPECT_EQ(header["paramsBack"], json({{"autoScroll", 2}}));
}

TEST_F(PageGameTournamentModeScoresTest, PractiseIsLiveOnClosedTournamentsAndOpensTheirPracticeGame)
{
    // The earlier tournament has closed, the later one still runs and shows first.
    answerResults({{{"id", 5}, {"cycle", 1}, {"seconds-left", 0}, {"entries-total", 1}, {"entries", {entry(1, "", "Zed", 50)}}},
                   {{"id", 6}, {"cycle", 2}, {"seconds-left", 600}, {"entries-total", 0}, {"entries", json::array()}}});
    const auto pages = record(glimmet::events::PAGE);
    openOnResults();
    ASSERT_TRUE(page->resultsPanel());
    // A reference to the panel's own list, not a copy: it is empty now and is expected to hold one
    // button after the tab changes.
    const auto& buttons = page->resultsPanel()->buttons();
    EXPECT_TRUE(buttons.empty()) << "a running tournament's grid is still being played";
    // With no button there, the action is sent all the same, and it must not open a page while the
    // tournament runs.
    click(glimmet::TournamentResultsPanel::PRACTISE_ACTION);
    EXPECT_TRUE(pages->empty());

    const auto& tabs = page->resultsPanel()->tabs().items();
    // The tab id is the prefix followed by the tournament's index in the answer, so "0" is the
    // closed one. The owner ties the event to this panel.
    glimmet::Helper::stageEvent(glimmet::events::TAB, {{"method", glimmet::events::method::CHANGE},
                                                       {"id", std::string(glimmet::TournamentResultsPanel::TAB_PREFIX) + "0"},
                                                       {"owner", page->resultsPanel()->itemId()}});
    ASSERT_EQ(tabs.size(), 2u);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->enabled());
    click(glimmet::TournamentResultsPanel::PRACTISE_ACTION);
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_EQ(pages->front()["page"], "play-tournament-practice");
    // The id 5 belongs to the tournament of the chosen tab, not to number 6, which showed first.
    EXPECT_EQ(pages->front()["params"], json({{"tournament", 5}, {"date", "18-04-2014"}})) << "the day Back comes back to";
    page->removeFromParent();

    // Switched off in the options, nothing offers it.
    services().cookie->saveUserData("practice", "0");
    openOnResults();
    EXPECT_TRUE(page->resultsPanel()->buttonList().empty());
}

} // namespace
