// Tests of the tournament's panel over the stand-in service: the buttons and tabs each answer
// gives, the broken answers that end in the failed state, the clock's warning and end, retries,
// and the contents of the "info" and "entry" tabs.
#include "game/gui/pages/modeSelect/GameModeInfoTournament.hpp"

#include "ModeSelectFixture.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "game/Events.hpp"
#include "game/data/APIHandler.hpp"
#include "game/data/CookieManager.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/Clock.hpp"
#include "game/gui/pages/generic/GenericButton.hpp"
#include "game/gui/pages/generic/GenericStatisticBox.hpp"
#include "game/gui/pages/generic/TabItem.hpp"
#include "game/gui/pages/generic/Tile.hpp"
#include "game/gui/pages/modeSelect/PageModeSelect.hpp"
#include "game/support/FakeTournamentService.hpp"

#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

// Makes a well-formed record that the tests then bend. `time` is the length of a game in seconds,
// to be held against `secondsLeft`. Status 0 is not entered, 1 pending and 2 entered; only 2
// carries an "entry", so a test that edits the entry must start from status 2.
json tournament(long long secondsLeft, long long time, int status)
{
    json record = {{"id", 4},           {"cycle", 1},          {"date", "25-12-2026"}, {"title", ""},
                   {"time", time},      {"seconds-left", secondsLeft}, {"user-status", status}};
    if (status == 2)
        record["entry"] = {{"position", 2}, {"suffix", "="}, {"score", 340}, {"words", 1}};
    return record;
}

// Wraps a record the way the service replies. The default `user` is a null json, and then the key
// is left out altogether rather than sent as null.
json answer(json record, json user = json())
{
    json response = {{"tournament", std::move(record)}};
    if (!user.is_null())
        response["user"] = std::move(user);
    return {{"code", "OK"}, {"response", response}};
}

// Runs the real page and API handler against a fake service owned by the fixture. A test first
// sets the service's answer, then calls openPanel(), and afterwards checks the panel or the
// requests counted by the service.
class GameModeInfoTournamentTest : public testing::ModeSelectFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the base class assigns the whole icon map, which would wipe the icons
        // added below.
        ModeSelectFixture::SetUp();
        for (const auto& [id, text] : std::map<std::string, std::string>{
                 {"tournament-fetch-info", "Fetching tournament"}, {"tournament-info-button-results", "Results"},
                 {"tournament-info-button-play", "Enter"},          {"tournament-info-button-retry", "Retry"},
                 {"mode-title-info", "Info"},                       {"mode-title-entry", "Your entry"},
                 {"api-load-error-subtitle", "No server"},          {"api-load-error", "Could not reach it."},
                 {"stat-short-rank", "Rank"},                       {"units-words-single", "word"},
                 {"tournament-title-cycle-1", "Daily tournament"},  {"mode-intro-title-tournament", "Tournament"},
                 {"mode-intro-text-tournament", "Same grid."},      {"days", "x"}})
            services().dictionary->addWord(id, text);
        // The service writes dates with dashes, so "25-12-2026" has to appear as "25/12/2026" on
        // the info tab.
        services().config["date-display-tournament"] = "DD/MM/YYYY";
        for (const auto& [name, glyph] : std::map<std::string, int>{
                 {"scores", 60}, {"retry", 61}, {"error", 62}, {"clock", 63}, {"calendar", 64}, {"cycle-1", 65}})
            services().icons[name] = glyph;
        // Replaces the base fixture's list, in which the tournament is inactive. As the only item
        // it is also panel 0, which openPanel() relies on.
        useModes("<item id='tournament' active='1'/>");
        useProfiles({"ann"});
        services().api = std::make_shared<APIHandler>(service.url());
    }

    // Opens the page, lets the panel ask, and hands it the answer.
    std::shared_ptr<GameModeInfoTournament> openPanel()
    {
        // open() takes the previous page off the stage, so a loop may call this again and again.
        // The cast gives null if the first panel is of another class.
        page = open<PageModeSelect>();
        deliver();
        return std::dynamic_pointer_cast<GameModeInfoTournament>(page->panels().at(0));
    }

    // First blocks until the background queue has no work left, then runs the stage for 1.5
    // seconds so the panel can take up the result and finish fading. That passes one whole second,
    // which is why a clock given 3700 reads 3699 afterwards.
    void deliver()
    {
        engine::TaskQueue::main().waitIdle();
        run(1.5);
    }

    // A button without a label adds an empty text instead of throwing, so the list keeps one
    // element per button.
    static std::vector<std::string> labels(const GameModeInfoTournament& info)
    {
        std::vector<std::string> found;
        for (const auto& button : info.buttons())
            found.push_back(button->config.value("label", ""));
        return found;
    }

    // The state while a request is awaited: nothing to press, no tabs, no clock, only the body
    // text. A failed ASSERT leaves just this helper, and the calling test goes on.
    static void expectFetching(const GameModeInfoTournament& info)
    {
        EXPECT_EQ(info.currentButtons(), "");
        EXPECT_TRUE(info.buttons().empty());
        EXPECT_TRUE(info.tabs().items().empty());
        EXPECT_EQ(info.clock(), nullptr);
        EXPECT_EQ(info.intro().title(), nullptr);
        ASSERT_NE(info.bodyText(), nullptr);
        EXPECT_EQ(info.bodyText()->text(), "FETCHING TOURNAMENT");
        EXPECT_TRUE(info.bodyText()->visible());
        EXPECT_FLOAT_EQ(info.bodyText()->alpha(), 1);
    }

    // The state after an unusable answer: retry is the only button, and the introduction shows the
    // error with glyph 62, set as "error" in SetUp. The body text is hidden, not removed, so
    // bodyText() can still be read.
    static void expectFailed(const GameModeInfoTournament& info)
    {
        EXPECT_EQ(info.currentButtons(), "api-fail");
        EXPECT_EQ(labels(info), std::vector<std::string>{"RETRY"});
        EXPECT_TRUE(info.tabs().items().empty());
        EXPECT_EQ(info.clock(), nullptr);
        ASSERT_NE(info.intro().title(), nullptr);
        EXPECT_EQ(info.intro().title()->text(), "NO SERVER");
        EXPECT_EQ(info.intro().icon()->config["letter"], 62);
        EXPECT_FALSE(info.bodyText()->visible());
    }

    // Declared before the page, so it is destroyed after it. It also exists before SetUp runs,
    // which takes its address for the API handler.
    testing::FakeTournamentService service;
    std::shared_ptr<PageModeSelect> page;
};

// Entering is offered only to a player with status 0 and only while more time is left than a game
// takes: 3700 against 120 gives the button, 120 against 120 does not. An entered player gets the
// "entry" tab in place of "about".
TEST_F(GameModeInfoTournamentTest, EachAnswerGivesItsButtonsTabsAndClock)
{
    struct Case {
        const char* name;
        json record;
        std::vector<std::string> buttons;
        std::vector<std::string> tabs;
    };
    const std::vector<Case> cases = {
        {"not entered, time for a game", tournament(3700, 120, 0), {"RESULTS", "ENTER"}, {"about", "info"}},
        {"entered", tournament(3700, 120, 2), {"RESULTS"}, {"entry", "info"}},
        {"pending", tournament(3700, 120, 1), {"RESULTS"}, {"about", "info"}},
        {"not entered, exactly a game's time left", tournament(120, 120, 0), {"RESULTS"}, {"about", "info"}},
        {"a whole number written as a float", tournament(3700.0, 120, 0), {"RESULTS", "ENTER"}, {"about", "info"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer("tournament-info", answer(c.record));
        const auto info = openPanel();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(labels(*info), c.buttons);
        EXPECT_EQ(tabIds(*info), c.tabs);
        EXPECT_EQ(info->currentTab(), c.tabs[0]);
        ASSERT_NE(info->clock(), nullptr);
        // Compares the digits shown, not the raw count, with one second less than was sent: 3700
        // becomes 3699.
        EXPECT_EQ(Clock::digitsOf(info->clock()->count()), Clock::digitsOf(c.record["seconds-left"].get<long long>() - 1))
            << "one tick since the answer";
        EXPECT_EQ(info->bodyText()->text(), "");
        // With two buttons the last one starts the game; a lone results button has the general
        // click action.
        EXPECT_EQ(info->buttons().back()->config.value("action", ""), c.buttons.size() == 2 ? "play" : "genButtonClick");
    }
    // Looks at the last request only. The name comes from the profile chosen in SetUp.
    const auto request = service.last("tournament-info");
    EXPECT_EQ(request.fields.at("fullData"), "0");
    EXPECT_EQ(request.fields.at("name"), "ann");
}

TEST_F(GameModeInfoTournamentTest, BrokenAnswersEndInTheFailedStateWithRetry)
{
    // Replaces one field of an otherwise good record, so a failure can be put down to that field.
    const auto withField = [](const char* key, json value) {
        json record = tournament(3700, 120, 0);
        record[key] = std::move(value);
        return answer(record);
    };
    // Starts from status 2, because only that record has an "entry" to erase.
    const auto without = [](const char* key) {
        json record = tournament(3700, 120, 2);
        record.erase(key);
        return answer(record);
    };
    json entered = tournament(3700, 120, 2);
    entered["entry"]["position"] = -1;
    json badSuffix = tournament(3700, 120, 2);
    badSuffix["entry"]["suffix"] = "<b>";
    // The first cases and the last damage the envelope around the record, the others a single
    // value inside it. They must lead to the same failed state, with no tabs or clock left from a
    // half-read answer.
    const std::vector<std::pair<const char*, json>> cases = {
        {"a refusing code", {{"code", "no-tournament"}, {"response", json::object()}}},
        {"no code", {{"response", {{"tournament", tournament(3700, 120, 0)}}}}},
        {"no response", {{"code", "OK"}}},
        {"a response that is a list", {{"code", "OK"}, {"response", json::array()}}},
        {"no tournament", {{"code", "OK"}, {"response", json::object()}}},
        {"a tournament that is a text", {{"code", "OK"}, {"response", {{"tournament", "soon"}}}}},
        {"seconds left as a text", withField("seconds-left", "3700")},
        {"negative seconds left", withField("seconds-left", -5)},
        {"years of seconds left", withField("seconds-left", 1e12)},
        {"seconds left with a fraction", withField("seconds-left", 10.5)},
        {"no game time", withField("time", 0)},
        {"an unknown status", withField("user-status", 3)},
        {"a date that is no day", withField("date", "31-02-2026")},
        {"a title that is a number", withField("title", 7)},
        {"an entered player without an entry", without("entry")},
        {"a negative position", answer(entered)},
        {"a suffix that is neither = nor empty", answer(badSuffix)},
        {"the answer is a list", json::array({1, 2})},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        service.answer("tournament-info", body);
        const auto info = openPanel();
        expectFailed(*info);
    }
    // Two failures that come before any JSON can be checked: a refused request, and a reply that
    // doesn't parse.
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "HTTP error" : "not JSON");
        if (refuse)
            service.refuse("tournament-info");
        else
            service.answerText("tournament-info", "<html>busy</html>");
        expectFailed(*openPanel());
    }
}

TEST_F(GameModeInfoTournamentTest, RetryFetchesAgainAfterASecond)
{
    service.refuse("tournament-info");
    const auto info = openPanel();
    ASSERT_EQ(info->currentButtons(), "api-fail");
    // Set before the retry so that the second request finds the good answer. The event sent next
    // takes the place of a press on the button.
    service.answer("tournament-info", answer(tournament(3700, 120, 0)));
    Helper::stageEvent(events::TOURNAMENT_INFO, {{"method", events::method::RETRY}});
    expectFetching(*info);
    // At 0.9 seconds no new request may have gone out; waiting for the queue makes sure an early
    // one would have been counted. The next 0.2 seconds cross the one second mark.
    advance(0.9);
    engine::TaskQueue::main().waitIdle();
    EXPECT_EQ(service.count("tournament-info"), 1);
    advance(0.2);
    deliver();
    EXPECT_EQ(service.count("tournament-info"), 2);
    EXPECT_EQ(info->currentButtons(), "active-not-entered");
    EXPECT_EQ(info->intro().title()->text(), "TOURNAMENT") << "the about tab's introduction replaces the error";
}

TEST_F(GameModeInfoTournamentTest, ClockWarningRemovesPlayAndItsEndAsksAgain)
{
    service.answer("tournament-info", answer(tournament(3700, 120, 0)));
    const auto info = openPanel();
    // From 3699, 3578 ticks leave 121, one more than a game's 120 seconds, so entering is still
    // offered. The next tick reaches 120 and takes the button away; 120 further ticks bring the
    // clock to 0 and the panel back to fetching.
    ASSERT_EQ(info->clock()->count(), 3699);
    for (int i = 0; i < 3578; ++i)
        advance(1);
    EXPECT_EQ(info->currentButtons(), "active-not-entered");
    advance(1);
    EXPECT_EQ(info->clock()->count(), 120);
    EXPECT_EQ(labels(*info), std::vector<std::string>{"RESULTS"});
    for (int i = 0; i < 120; ++i)
        advance(1);
    expectFetching(*info);
    // An answer with 0 seconds left is valid but has nothing to show, so the panel stays in the
    // fetching state and asks again a second later.
    service.answer("tournament-info", answer(tournament(0, 120, 0)));
    advance(1);
    deliver();
    EXPECT_EQ(service.count("tournament-info"), 2);
    // A closed tournament: asked again each second.
    expectFetching(*info);
    advance(1);
    // Requests go through the background queue, so it has to be idle before they are counted.
    engine::TaskQueue::main().waitIdle();
    EXPECT_EQ(service.count("tournament-info"), 3);
}

TEST_F(GameModeInfoTournamentTest, InfoTabShowsDateTitleAndTheClockOnlyWhileItIsOpen)
{
    // Saved before the page opens, since it decides the tab order: with two games played "info"
    // comes first and is therefore the open tab, while a new player starts on "about".
    services().cookie->saveUserGameData("tournament", "games", "2");
    service.answer("tournament-info", answer(tournament(3700, 120, 0)));
    const auto info = openPanel();
    ASSERT_EQ(tabIds(*info), (std::vector<std::string>{"info", "about"})) << "a player of more than one tournament game";
    const auto& rows = info->statistics().items();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->config["value"], "icon-calendar");
    EXPECT_EQ(rows[0]->config["label"], "25/12/2026");
    EXPECT_EQ(rows[0]->config["layout"], "right");
    EXPECT_EQ(rows[1]->config["value"], "icon-cycle-1");
    EXPECT_EQ(rows[1]->config["label"], "DAILY TOURNAMENT");
    EXPECT_FLOAT_EQ(info->clock()->alpha(), 1);
    // The clock takes the place of a third row, two row spacings below the first.
    EXPECT_FLOAT_EQ(info->clock()->y(), rows[0]->y() + 2 * info->itemSpaceY());
    // The colour is three steps on in a palette of five and wraps around: a panel of colour 4
    // gives (4 + 3) % 5 = 2.
    EXPECT_EQ(info->clock()->config["colour"], (info->config["colour"].get<int>() + 3) % 5);

    // The owner names the panel whose tab changes. No time is run afterwards, so the rows must go
    // and the clock must hide at once. Only its alpha drops to 0; the clock object stays.
    Helper::stageEvent(events::TAB, {{"method", events::method::CHANGE}, {"id", "about"}, {"owner", info->itemId()}});
    EXPECT_TRUE(info->statistics().items().empty());
    EXPECT_FLOAT_EQ(info->clock()->alpha(), 0);

    // The clock has to be moved by the panel's own setX, and this must work even while the clock
    // is hidden.
    const float clockX = info->clock()->x();
    info->setX(info->x() + 40);
    EXPECT_FLOAT_EQ(info->clock()->x(), clockX + 40) << "the clock moves with its panel";
}

// Position 2 with suffix "=" becomes "2ND=", placed in the right-hand label while the value stays
// empty. One word takes the singular unit, 340 points the plural.
TEST_F(GameModeInfoTournamentTest, EntryTabShowsRankScoreAndWords)
{
    service.answer("tournament-info", answer(tournament(3700, 120, 2)));
    const auto info = openPanel();
    const auto& rows = info->statistics().items();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->config["value"], "");
    EXPECT_EQ(rows[0]->config["label"], "RANK");
    EXPECT_EQ(rows[0]->config["labelRight"], "2ND=");
    EXPECT_EQ(rows[1]->config["value"], "340");
    EXPECT_EQ(rows[1]->config["label"], "POINTS");
    EXPECT_EQ(rows[2]->config["value"], "1");
    EXPECT_EQ(rows[2]->config["label"], "WORD");
    EXPECT_FLOAT_EQ(info->clock()->alpha(), 0) << "the clock shows on the info tab only";
}

// Scores may be negative, unlike positions, where -1 makes the answer a broken one.
TEST_F(GameModeInfoTournamentTest, AnEntryOfMisspeltWordsScoresBelowZero)
{
    json record = tournament(3700, 120, 2);
    record["entry"]["score"] = -33;
    service.answer("tournament-info", answer(record));
    const auto info = openPanel();
    // Stops here when the answer was rejected, because the next line reads through the optional.
    ASSERT_TRUE(info->tournamentData().has_value()) << "a negative score is an entry's score, not a broken answer";
    EXPECT_EQ(info->tournamentData()->entry->score, -33);
}

TEST_F(GameModeInfoTournamentTest, NewsOfAWinReachesTheRecordsOnce)
{
    // The win count is compared with what the player's cookie already holds. The first opening
    // finds 1 against nothing saved, announces it and saves "1"; the second gets the same answer
    // and finds nothing new.
    const json results = {{"wins", 1}, {"draws", 0}, {"latest", {{"date", "24-12-2026"}, {"title", ""}, {"cycle", 1}, {"score", 500}}}};
    service.answer("tournament-info", answer(tournament(3700, 120, 0), {{"results", results}}));
    const auto notices = record(events::NOTIFICATION);
    openPanel();
    EXPECT_EQ(notices->size(), 1u);
    EXPECT_EQ(services().cookie->getUserGameData("tournament", "wins"), "1");
    openPanel();
    EXPECT_EQ(notices->size(), 1u) << "a win already counted is not announced again";
}

// The mode list is changed after SetUp but before the page opens. openPanel() still waits as long
// as for a real answer, so a late request would be counted too.
TEST_F(GameModeInfoTournamentTest, APanelThatIsNotEnabledNeverAsks)
{
    useModes("<item id='tournament' active='0'/>");
    const auto info = openPanel();
    EXPECT_EQ(service.count("tournament-info"), 0);
    EXPECT_EQ(labels(*info), std::vector<std::string>{"COMING SOON"});
    EXPECT_FALSE(info->buttons()[0]->enabled());
}

} // namespace
} // namespace glimmet
