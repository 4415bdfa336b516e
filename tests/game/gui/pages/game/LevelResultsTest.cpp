// Tests of the results panel's base: completed statistics, the results items and their pages,
// the words tab with suggestions for misspelt words, the best words tab, and the best counts and
// best word missed it stores.
#include "game/gui/pages/game/LevelResults.hpp"

#include "GamePanelFixture.hpp"
#include "game/Services.hpp"
#include "game/gui/pages/generic/GenericListItem.hpp"

#include <optional>
#include <string>
#include <vector>

using glimmet::services;
using glimmet::Assets;
using glimmet::Helper;
using glimmet::LevelResults;
using nlohmann::json;

namespace {

// The base panel with its record keeping in reach of the tests.
class PlainResults : public LevelResults {
public:
    using LevelResults::LevelResults;
    using LevelResults::processHighScores;
    using LevelResults::suggestionsReady;
};

// Collects one config value from the listed items in their order, so a whole column can be
// compared at once. The value must be text: get throws on a number or a missing key, which fails
// the test.
std::vector<std::string> column(const LevelResults& results, const char* key)
{
    std::vector<std::string> shown;
    for (const auto& item : results.statistics().items())
        shown.push_back(item->config[key].get<std::string>());
    return shown;
}

using LevelResultsTest = glimmet::testing::GamePanelFixture;

} // namespace

// The average is letters divided by words, rounded to two decimals: 10 / 3 gives 3.33. The
// percentage is correct words out of all words, to one decimal and without a needless zero: 7 of 8
// gives 87.5%, 2 of 3 gives 66.7%, 4 of 4 gives 100%. Without any words the average is 0 and the
// percentage 100%, but two wrong words and no correct one give 0%. A missing words-wrong counts as
// 0.
TEST_F(LevelResultsTest, AveragesAndPercentagesAreWorkedOutFromTheCounts)
{
    const struct {
        json counts;
        double average;
        std::string percentage;
    } cases[] = {
        {{{"words", 7}, {"letters", 28}, {"words-wrong", 1}}, 4, "87.5%"},
        {{{"words", 4}, {"letters", 9}, {"words-wrong", 0}}, 2.25, "100%"},
        {{{"words", 3}, {"letters", 10}}, 3.33, "100%"},
        {{{"words", 0}, {"letters", 0}, {"words-wrong", 0}}, 0, "100%"},
        {{{"words", 0}, {"letters", 0}, {"words-wrong", 2}}, 0, "0%"},
        {{{"words", 2}, {"letters", 6}, {"words-wrong", 1}}, 3, "66.7%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts.dump());
        const json stats = LevelResults::completeStats(c.counts);
        // An exact comparison, so the stored average must itself be rounded: 3.3333 would fail
        // against 3.33.
        EXPECT_DOUBLE_EQ(stats["average-word-length"].get<double>(), c.average);
        EXPECT_EQ(stats["percentage-correct"], c.percentage);
    }
}

TEST_F(LevelResultsTest, AGameWithoutWordsHasNoWordsTabAndNoLongestOrBestWord)
{
    auto results = panel<PlainResults>();
    EXPECT_EQ(tabIds(*results), (std::vector<std::string>{"results"}));
    // Two fewer than the nine items of a game with words, which the layout test below counts.
    ASSERT_EQ(results->resultItems.size(), 7u);
    for (const auto& item : results->resultItems)
        EXPECT_EQ(item->config["label"].get<std::string>().find("BEST WORD"), std::string::npos);
    EXPECT_EQ(results->resultItems[0]->config["displayNumber"], "0");
    // Nothing right and nothing wrong counts as 100%, by the same rule as in the table of counts
    // above.
    EXPECT_EQ(results->resultItems[5]->config["displayNumber"], "100%");
}

// A wide item fills a row and two narrow ones share a row, so a page holds four units. The nine
// items are one wide and six narrow, then two wide, which gives pages of 3, 4 and 2 items.
TEST_F(LevelResultsTest, ItemsFillTwoRowsOfTwoUnitsPerPage)
{
    auto results = panel<PlainResults>({{"stats", twoWordGame(120)}});
    ASSERT_EQ(results->resultItems.size(), 9u);
    const float margin = 0.5f * TILE;
    const float gap = 0.3f * TILE;
    // Half of what the panel leaves after both margins and the gap between the columns, rounded to
    // whole pixels as the height is.
    const float narrow = std::round((PANEL_W - 2 * margin - gap) / 2);
    const float height = std::round(1.25f * TILE);
    const float top = 20 + gap + std::floor(0.66f * TILE);
    const float column[2] = {10 + margin, 10 + margin + gap + narrow};
    const float row[2] = {top, top + gap + height};
    const struct {
        int page, column, row;
        bool wide;
        // The colour starts again at 1 on a new page and rises by one per item, whatever the
        // item's width.
        int colour;
    } expected[] = {{0, 0, 0, true, 1},  {0, 0, 1, false, 2}, {0, 1, 1, false, 3}, {1, 0, 0, false, 1}, {1, 1, 0, false, 2},
                    {1, 0, 1, false, 3}, {1, 1, 1, false, 4}, {2, 0, 0, true, 1},  {2, 0, 1, true, 2}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& item = *results->resultItems[i];
        const auto& e = expected[i];
        // Pages lie side by side, one panel width apart, so an item on page 2 is shifted by two
        // widths while its row height stays the same.
        EXPECT_FLOAT_EQ(item.baseX, column[e.column] + static_cast<float>(e.page) * PANEL_W);
        EXPECT_FLOAT_EQ(item.baseY, row[e.row]);
        EXPECT_FLOAT_EQ(item.config["width"].get<float>(), e.wide ? PANEL_W - 2 * margin : narrow);
        EXPECT_EQ(item.config["colour"], e.colour);
        // The delay grows over the whole list and does not restart with a page: the last item, i =
        // 8, waits 0.4 s.
        EXPECT_DOUBLE_EQ(item.config["delay"].get<double>(), 0.05 * static_cast<double>(i));
    }
    const auto& score = *results->resultItems[0];
    EXPECT_EQ(score.config["hasBigTile"], true);
    EXPECT_EQ(score.config["tileLetter"], LevelResults::NO_STAR_ICON);
    EXPECT_EQ(score.config["labelSub"], "POINTS");
    EXPECT_FALSE(score.config.contains("shareData"));
    EXPECT_EQ(results->resultItems[1]->config["hasBigTile"], false);
    const auto& best = *results->resultItems[8];
    // The best word swaps the usual roles: its value goes into the label and the word itself
    // stands where other items show their number, with the tile colours alongside.
    EXPECT_EQ(best.config["label"], "BEST WORD: 40 POINTS");
    EXPECT_EQ(best.config["displayNumber"], "ZANY");
    EXPECT_EQ(best.config["colours"], json({1, 2, 3, 4}));
}

TEST_F(LevelResultsTest, WordsTabListsTheCorrectWordsWithTheirValues)
{
    auto results = panel<PlainResults>({{"stats", twoWordGame(120)}});
    ASSERT_EQ(tabIds(*results), (std::vector<std::string>{"results", "words"}));
    // The owner field names the panel whose tab changes, so the event has to carry this panel's
    // id.
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"owner", results->itemId()}, {"id", "words"}});
    EXPECT_TRUE(results->resultItems.empty()) << "leaving the results tab removes its items";
    ASSERT_EQ(results->statistics().items().size(), 2u);
    const auto& first = *results->statistics().items()[0];
    EXPECT_EQ(first.config["value"], "ZANY");
    EXPECT_EQ(first.config["labelRight"], "40 POINTS");
    EXPECT_EQ(first.config["colours"], json({1, 2, 3, 4}));
    // Here the colour comes from the position in the list plus 2, modulo 5, so the first word gets
    // 2 and the second 3.
    EXPECT_EQ(first.config["colour"], (0 + 1 + 1) % 5);
    EXPECT_EQ(results->statistics().items()[1]->config["colour"], (1 + 1 + 1) % 5);
}

// The game has 8 letters. A stored 5 is replaced, while 8 and 9 stay. The last row shows that the
// mode and the total are judged apart: 3 becomes 8 for story while 20 stays for all. Counts are
// stored as text but must be compared as numbers, since "12" sorts before "8" and would be
// overwritten.
TEST_F(LevelResultsTest, BestCountsChangeOnlyWhenStrictlyHigherAndEachGroupOnItsOwn)
{
    const struct {
        const char* name;
        std::optional<std::string> storedMode;
        std::optional<std::string> storedAll;
        std::string mode;
        std::string all;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, "8", "8"},
        {"lower", "5", "7", "8", "8"},
        {"equal", "8", "8", "8", "8"},
        {"higher", "9", "12", "9", "12"},
        {"all higher than the mode", "3", "20", "8", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services().cookie->createNewUser("Player");
        // The new user is the last in the list, hence size - 1. A fresh user per case keeps the
        // records written by one row out of the next.
        services().cookie->loginUser(static_cast<int>(services().cookie->getData("users").size()) - 1);
        // An empty optional writes nothing at all, which is a different start from a stored low
        // count.
        if (c.storedMode)
            services().cookie->saveUserGameData("story", "letters-most", *c.storedMode);
        if (c.storedAll)
            services().cookie->saveUserGameData("all", "letters-most", *c.storedAll);
        auto results = panel<PlainResults>({{"stats", twoWordGame(120)}});
        // Called directly, as PlainResults makes it public; the stored values are read back
        // straight after.
        results->processHighScores();
        EXPECT_EQ(services().cookie->getUserGameData("story", "letters-most"), c.mode);
        EXPECT_EQ(services().cookie->getUserGameData("all", "letters-most"), c.all);
        // Nothing was stored for this count in any row, so the two words of the game become the
        // record each time, whatever happens to the letters.
        EXPECT_EQ(services().cookie->getUserGameData("story", "words-most"), "2");
    }
}

TEST_F(LevelResultsTest, BestWordsTabShowsTheBoardsBestAsTilesWithPointsAndMarksTheFoundOnes)
{
    const json review = {{"best",
                          {{{"word", "quartz"}, {"colours", {0, 1, 2, 3, 4, 0}}, {"multipliers", {1, 3, 1, 1, 1, 2}}, {"value", 150}, {"found", false}},
                           {{"word", "zany"}, {"colours", {1, 2, 3, 4}}, {"multipliers", {1, 1, 1, 1}}, {"value", 40}, {"found", true}}}},
                         {"misspelt", json::array()}};
    // Supplies the texts that the expected strings below are built from; labels show them in
    // capitals.
    services().dictionary->addWord("game-results-best", "Best words");
    services().dictionary->addWord("game-results-best-found", "Found");
    auto results = panel<PlainResults>({{"stats", twoWordGame(120)}, {"review", review}});
    ASSERT_EQ(tabIds(*results), (std::vector<std::string>{"results", "words", "best"}));
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"owner", results->itemId()}, {"id", "best"}});
    EXPECT_EQ(column(*results, "value"), (std::vector<std::string>{"QUARTZ", "ZANY"}));
    // A word the player found carries the found text in front of its points, and one that was
    // missed shows the points alone.
    EXPECT_EQ(column(*results, "labelRight"), (std::vector<std::string>{"150 POINTS", "FOUND | 40 POINTS"}));
    const auto& first = *results->statistics().items()[0];
    // Colours and multipliers must arrive unchanged and in letter order, since entry i of both
    // belongs to letter i of the word.
    EXPECT_EQ(first.config["colours"], json({0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(first.config["multipliers"], json({1, 3, 1, 1, 1, 2}));

    // Without a review (the switch off) or with nothing on the board, there is no such tab.
    for (const json& none : {json::object(), json{{"best", json::array()}}}) {
        // The words tab does not depend on the review here: it remains because the game has
        // correct words, while the best tab needs at least one entry.
        auto plain = panel<PlainResults>({{"stats", twoWordGame(120)}, {"review", none}});
        EXPECT_EQ(tabIds(*plain), (std::vector<std::string>{"results", "words"}));
    }
}

TEST_F(LevelResultsTest, MisspeltWordsShowTheirSuggestionsOnceTheyArrive)
{
    // One text stands in while suggestions are awaited, the other when a word turns out to have
    // none. The test goes through both.
    services().dictionary->addWord("game-results-suggestions-pending", "Looking for suggestions");
    services().dictionary->addWord("game-results-suggestions-none", "No suggestions");
    // The empty best list keeps the third tab away, so the two tabs expected below come from the
    // misspelt words.
    const json review = {{"best", json::array()},
                         {"misspelt", {{{"word", "cxt"}, {"colours", {0, 1, 2}}, {"value", -4}}, {{"word", "qqq"}, {"colours", {3, 3, 3}}, {"value", -30}}}}};
    // A game of misspelt words alone still has its words tab.
    auto results = panel<PlainResults>({{"stats", gameStats(-34)}, {"review", review}});
    ASSERT_EQ(tabIds(*results), (std::vector<std::string>{"results", "words"}));
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"owner", results->itemId()}, {"id", "words"}});
    EXPECT_EQ(column(*results, "value"), (std::vector<std::string>{"CXT", "QQQ"}));
    // Until an answer is there both words show the waiting text, but their value, here negative,
    // is known from the start.
    EXPECT_EQ(column(*results, "label"), (std::vector<std::string>{"LOOKING FOR SUGGESTIONS", "LOOKING FOR SUGGESTIONS"}));
    EXPECT_EQ(column(*results, "labelRight"), (std::vector<std::string>{"-4 POINTS", "-30 POINTS"}));

    // The answer holds one list per misspelt word, in the order of the review. The three for CXT
    // are joined with commas in capitals, and the empty list for QQQ turns into the text for no
    // suggestions.
    results->suggestionsReady({{"cat", "cot", "cut"}, {}});
    EXPECT_EQ(column(*results, "label"), (std::vector<std::string>{"CAT, COT, CUT", "NO SUGGESTIONS"}));
    // The list is brought up to date in place, without sending the player to another tab.
    EXPECT_EQ(results->currentTab(), "words");

    // Arriving while another tab shows, they wait for the words tab.
    auto later = panel<PlainResults>({{"stats", gameStats(-34)}, {"review", review}});
    // The panel still shows its results here, so the lists have to be kept until the words tab is
    // opened. Its labels then hold the suggestions at once and skip the waiting text.
    later->suggestionsReady({{"cat"}, {"qua"}});
    EXPECT_EQ(later->currentTab(), "results");
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"owner", later->itemId()}, {"id", "words"}});
    EXPECT_EQ(column(*later, "label"), (std::vector<std::string>{"CAT", "QUA"}));
}

TEST_F(LevelResultsTest, BestWordMissedIsKeptWhenHigherInTheModeAndInAll)
{
    // The records belong to the user who is logged in, so this comes before anything is stored.
    services().cookie->loginUser(0);
    const json stored = {{"word", "jinx"}, {"colours", {0, 0, 0, 0}}, {"multipliers", {1, 1, 1, 1}}, {"value", 50}};
    // Stored under all and not under story, so the same missed word of 38 meets a higher value of
    // 50 in one group and nothing in the other.
    services().cookie->saveUserGameData("all", "word-missed", stored);
    const json missed = {{"word", "quiz"}, {"colours", {1, 2, 3, 4}}, {"multipliers", {1, 1, 1, 1}}, {"value", 38}};
    auto results = panel<PlainResults>({{"stats", twoWordGame(120)}, {"review", {{"best", {missed}}, {"missed", missed}}}});
    results->processHighScores();
    // With nothing stored for the mode, 38 is enough, and the whole entry is kept, with its
    // colours and multipliers, not just the value.
    EXPECT_EQ(services().cookie->getUserGameData("story", "word-missed"), missed);
    EXPECT_EQ(services().cookie->getUserGameData("all", "word-missed"), stored);
}
