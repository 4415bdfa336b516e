// Tests of the statistics page: values worked out from the records, the lists and their order,
// the message of a mode without games, and the back key through the lists shown.
#include "game/gui/pages/statistics/PageStatistics.hpp"

#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/CookieStorage.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using glimmet::CookieManager;
using glimmet::MemoryCookieStorage;
using glimmet::PageStatistics;
using glimmet::services;
using nlohmann::json;

namespace {

// Each row feeds one set of records to valueOf and compares the whole JSON result, so the type
// counts too: a stored counter comes back as the text it was stored as, percentages and rounded
// averages are text, and the bare 0 and 4 are numbers. Null means there is nothing to show, which
// differs from a stored "0".
TEST(PageStatisticsValue, WorksOutEachKindFromTheRecords)
{
    // The word record is expected back as a whole object, with its word and its value, where the
    // other kinds give a single text or number.
    const json word = {{"word", "quiz"}, {"value", 30}};
    const struct {
        const char* name;
        json records;
        std::string id;
        std::string type;
        json value;
    } cases[] = {
        {"a stored counter unchanged", {{"games", "3"}}, "games", "normal", "3"},
        {"a stored 0 is a value", {{"wins", "0"}}, "wins", "normal", "0"},
        {"a word record", {{"word-best", word}}, "word-best", "word", word},
        {"a word record without a word", {{"word-best", json::object()}}, "word-best", "word", nullptr},
        {"8 of 10 correct", {{"words", "8"}, {"words-wrong", "2"}}, "words-percentage", "normal", "80%"},
        {"2 of 3 correct", {{"words", "2"}, {"words-wrong", "1"}}, "words-percentage", "normal", "66.7%"},
        {"no wrong-words field", {{"words", "8"}}, "words-percentage", "normal", "100%"},
        {"no words", {{"words", "0"}, {"words-wrong", "2"}}, "words-percentage", "normal", nullptr},
        {"average word length", {{"words", "8"}, {"letters", "37"}}, "average", "normal", "4.63"},
        {"a whole average", {{"words", "4"}, {"letters", "20"}}, "average", "normal", "5"},
        {"average without letters", {{"words", "4"}}, "average", "normal", nullptr},
        {"flushes per game", {{"games", "3"}, {"flushes", "10"}}, "average-flushes", "normal", "3.33"},
        {"no flushes", {{"games", "3"}, {"flushes", "0"}}, "average-flushes", "normal", 0},
        {"no games", {{"words", "5"}}, "average-words", "normal", 0},
        {"challenges passed", json::object(), "levels-complete", "normal", 4},
        {"an id the records lack", json::object(), "shares", "normal", nullptr},
        {"no records at all", nullptr, "average", "normal", nullptr},
    };
    // The worked rows: 8 words and 2 wrong ones give 8 / (8 + 2) = 80%, 2 and 1 give 66.7%, and 37
    // letters over 8 words is 4.625, shown as 4.63. An average per game is 0 when no game is
    // recorded, while the average word length is null when the letters are missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument, 4, is the number of challenges passed. It comes from outside the
        // records, so "levels-complete" yields 4 even from an empty object.
        EXPECT_EQ(PageStatistics::valueOf(c.records, c.id, c.type, 4), c.value);
    }
}

// A statistic declared for "all" is tried in each mode, one declared for a single mode belongs to
// that mode, and the "words-ln-" counters found in the records follow the declared ones.
TEST(PageStatisticsLists, AllModesStatisticsJoinEveryModeAndLengthsRunLongestFirst)
{
    // The third field is the mode that the statistic belongs to. "average-flushes" has no flushes
    // recorded in the group below, so no list is expected to hold it.
    const std::vector<glimmet::Assets::Statistic> statistics = {
        {"games", "games", "all", "normal"},
        {"levels-complete", "levels", "story", "normal"},
        {"average-flushes", "flushes", "all", "normal"},
        {"wins", "wins", "tournament", "normal"},
    };
    // The lengths 3, 12 and 30 tell number order from text order: sorted as text from the top they
    // would run 30, 3, 12, but the list must run 30, 12, 3.
    const json group = {
        {"all", {{"games", "2"}, {"words-ln-3", "1"}, {"words-ln-30", "1"}, {"words-ln-12", "4"}}},
        {"story", {{"games", "2"}, {"words-ln-3", "1"}}},
        {"timetrial", json::object()},
    };
    // "tournament" is named as a mode but has no entry in the group, and the final 0 is the count
    // of challenges passed.
    const auto lists = PageStatistics::listsOf(group, statistics, {"story", "timetrial", "tournament"}, 0);
    const auto ids = [&](const std::string& gameType) {
        std::vector<std::string> found;
        // at() throws for an unknown key, so this also demands that a mode without records still
        // gets a list, if an empty one.
        for (const auto& entry : lists.at(gameType))
            found.push_back(entry.id);
        return found;
    };
    EXPECT_EQ(ids("all"), (std::vector<std::string>{"games", "words-ln-30", "words-ln-12", "words-ln-3"}));
    // No challenge passed: 0 is not listed.
    EXPECT_EQ(ids("story"), (std::vector<std::string>{"games", "words-ln-3"}));
    EXPECT_TRUE(ids("timetrial").empty());
    EXPECT_TRUE(ids("tournament").empty()) << "a mode without records lists nothing";
}

TEST(PageStatisticsNumbers, ShowAtMostTwoDecimalsWithoutTrailingZeros)
{
    // Whole values show no decimal point, and 1234 gets no thousands separator.
    const std::pair<double, const char*> cases[] = {{3.33, "3.33"}, {80, "80"}, {66.7, "66.7"}, {0.5, "0.5"}, {1234, "1234"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PageStatistics::numberText(value), text) << value;
}

// Gives each test a player without any games and a single declared statistic, so a list holds
// either one item or none and the message can be checked against it.
class PageStatisticsTest : public glimmet::testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the services are changed, and TearDown undoes this in
        // the reverse order.
        ToolkitFixture::SetUp();
        // XXX in the message stands where the mode's name goes. For the list of all modes it drops
        // out together with its space: "NO GAMES PLAYED YET" against "NO STORY GAMES PLAYED YET".
        // The words are stored in mixed case while the page shows capitals.
        for (const auto& [id, text] : std::map<std::string, std::string>{{"stat-no-games", "No XXX games played yet"},
                                                                         {"mode-title-all", "All modes"},
                                                                         {"mode-title-story", "Story"},
                                                                         {"mode-title-timetrial", "Time trial"},
                                                                         {"header-statistics", "Statistics"},
                                                                         {"stat-games", "Games played"},
                                                                         {"units-games-multiple", "games"}})
            services().dictionary->addWord(id, text);
        // The services outlive a single test, so the declared statistics are kept here and put
        // back in TearDown; otherwise later tests would see the shortened list.
        m_saved = services().statistics;
        services().statistics = {{"games", "games", "all", "normal"}};
        // Memory storage made anew for each test keeps one test's counters from reaching the next.
        services().cookie = std::make_shared<CookieManager>("glimmet", false, std::make_shared<MemoryCookieStorage>());
        services().cookie->createNewUser("ann");
    }

    void TearDown() override
    {
        // A test that fails before open() has no page. One that exists leaves the stage first,
        // since the stage holds it as a child and dropping this pointer alone would not remove it.
        if (page)
            page->removeFromParent();
        page.reset();
        services().statistics = m_saved;
        ToolkitFixture::TearDown();
    }

    // Puts the page on the stage and lets it run on, so that the first list stands before a test
    // reads items or clicks.
    void open()
    {
        page = std::make_shared<PageStatistics>(0, 0, json{{"width", 640}, {"height", 400}});
        stage->addChild(page);
        run(1.5);
    }

    // The page has no message object while a list has items, and that case reads here as an empty
    // text.
    std::string message() const { return page->message ? page->message->text() : ""; }

    std::shared_ptr<PageStatistics> page;
    std::vector<glimmet::Assets::Statistic> m_saved;
};

TEST_F(PageStatisticsTest, APlayerWithoutGamesSeesTheMessageOfEachList)
{
    open();
    EXPECT_EQ(message(), "NO GAMES PLAYED YET");
    EXPECT_TRUE(page->items().empty());
    click("list-story");
    EXPECT_EQ(message(), "NO STORY GAMES PLAYED YET");
}

TEST_F(PageStatisticsTest, TheBackKeyStepsBackThroughTheListsShownThenLeaves)
{
    // The games are counted for "story" only, yet the page opens on the list of all modes and
    // finds them there: a count for one mode also enters the total.
    services().cookie->incrementUserData("games", 2, "story");
    open();
    ASSERT_EQ(page->items().size(), 1u);
    // The label comes from "stat-games" and the unit from "units-games-multiple", the plural, as 2
    // games are recorded.
    EXPECT_EQ(page->items()[0]->label()->text(), "GAMES PLAYED");
    EXPECT_EQ(page->items()[0]->labelSub()->text(), "GAMES");
    EXPECT_EQ(message(), "");

    // The second click picks the list already shown and must add no entry to the history, or the
    // back key would need an extra press.
    click("list-story");
    click("list-story");
    click("list-timetrial");
    EXPECT_EQ(page->history, json({"all", "story", "timetrial"})) << "choosing the list shown does nothing";
    EXPECT_EQ(message(), "NO TIME TRIAL GAMES PLAYED YET");

    // From the history all, story, timetrial, the first press returns to story and the second to
    // all. The third finds nothing earlier, so the page reports the key as not used and keeps its
    // list.
    const std::pair<bool, std::string> presses[] = {{true, "story"}, {true, "all"}, {false, "all"}};
    for (const auto& [used, list] : presses) {
        EXPECT_EQ(page->backButtonHandle(), used);
        EXPECT_EQ(page->currentList(), list);
    }
}

} // namespace
