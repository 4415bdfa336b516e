// Tests of the tutorial: a line's stay, the pointer's visit times and their cap, the seen flag and
// the header, a "spell" step refusing other cells and other words, and the lesson's grid.
#include "game/gui/pages/tutorial/PageTutorial.hpp"

#include "core/LetterTable.hpp"
#include "game/Helper.hpp"
#include "game/gui/pages/game/GamePageFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

// Four columns and six lines, of which the bottom five show; the bottom row spells "tap".
const char* const LINES = R"(
  <line colours="0123">xxxx</line>
  <line colours="0123">bcde</line>
  <line colours="0123">fghi</line>
  <line colours="0123">jklm</line>
  <line colours="0123">dogn</line>
  <line colours="2220">taps</line>)";
// A sequence entry is column:row, counted from 1 within the rows shown, so 1:5, 2:5 and 3:5 are t,
// a and p of the bottom line. The second item is there to show whether the lesson has moved on.
const char* const SCRIPT = R"(
  <item style="body" id="spell" sequence="1:5,2:5,3:5">Spell TAP</item>
  <item style="body">Done</item>)";

// Runs the tutorial on a small lesson of its own, with the grid settings and sections replaced
// before any page is made.
class PageTutorialTest : public testing::GamePageFixture {
protected:
    void SetUp() override
    {
        GamePageFixture::SetUp();
        services().gridInfo["rows"] = PageTutorial::DISPLAY_ROWS;
        // Five rows and the lines under them fit the small stage.
        services().gridInfo["tileSize"] = 30;
        // With five rows the fixture's score board corner would take bottom cells; the lesson has none.
        services().gridInfo["dead-right"] = 0;
        useLevels("<levels/>");
        services().sections.tutorialLines.load_string(LINES);
        services().sections.tutorialText.load_string(SCRIPT);
        // Every score event is collected here; a test reads a submitted word from it, and an empty
        // list means that nothing was submitted.
        scores = record("scoreEvent");
    }

    // The spelling is replaced by one that takes any word, so when a word is refused, the refusal
    // comes from the tutorial's step and not from a dictionary.
    std::shared_ptr<PageTutorial> open()
    {
        auto page = show<PageTutorial>();
        page->grid()->setSpelling(std::make_shared<testing::AnyWord>());
        return page;
    }

    // Cells count from 1, and taking off a half aims at the middle of the tile: with tiles of 30,
    // column 1 is 15 right of the grid's edge and row 5 is 135 below its top.
    void tapCell(const PageTutorial& page, int column, int row)
    {
        const float t = static_cast<float>(Helper::tileSize());
        tap(page.gridX() + (static_cast<float>(column) - 0.5f) * t, page.gridY() + (static_cast<float>(row) - 0.5f) * t);
    }

    std::shared_ptr<std::vector<json>> scores;
};

// The stay is 2.5 plus 0.09 for each word: three words give 2.77 and ten give 3.4. The double
// space in the third text must not count as another word.
TEST(PageTutorialTiming, ALineStaysForItsWords)
{
    const struct {
        std::string text;
        double hold;
    } cases[] = {{"", 2.5},
                 {"One", 2.59},
                 {"one two  three", 2.77},
                 {"a line of ten words that the player reads through", 3.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(PageTutorial::holdTime(c.text), c.hold, 1e-9);
    }
}

// The time is capped at 1.5 first and divided by the speed after that, so a tap at distance 500
// takes 1.5 at speed 1 and 0.75 at speed 2. At distance 100 a drag takes 0.9 where a tap takes
// 1.2. No distance takes no time, and a speed of 0 counts as 1 instead of dividing by zero.
TEST(PageTutorialTiming, APointerVisitTakesItsDistanceUpToTheCapThenItsSpeed)
{
    const struct {
        float distance;
        bool drag;
        double speed;
        double duration;
    } cases[] = {{500, false, 1, 1.5}, {500, false, 2, 0.75}, {100, false, 1, 1.2}, {100, true, 1, 0.9},
                 {100, true, 2, 0.45}, {1000, true, 1, 1.5}, {0, false, 1, 0},     {100, false, 0, 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.drag ? " drag " : " tap ") + std::to_string(c.speed));
        EXPECT_NEAR(PageTutorial::visitDuration(c.distance, c.drag, c.speed), c.duration, 1e-9);
    }
}

TEST_F(PageTutorialTest, OpeningMarksTheTutorialSeenAndTheFirstTimeOffersNoBackIcon)
{
    auto headerLog = record("headerEvent");
    // "0" is a player who has not seen the tutorial, "1" one who has. Only the first gets an empty
    // back icon and has the system's back event switched on.
    for (const std::string flag : {"0", "1"}) {
        SCOPED_TRACE(flag);
        services().cookie->saveData("tutorial", flag);
        // Drops the events of the previous turn, so that back() below reads the header of the page
        // opened now.
        headerLog->clear();
        open();
        ASSERT_FALSE(headerLog->empty());
        EXPECT_EQ(headerLog->back()["iconClose"], "home");
        EXPECT_EQ(headerLog->back()["iconBack"], flag == "0" ? "" : "home");
        EXPECT_EQ(services().useOSBackEvent, flag == "0");
        // Left at once, it still counts as seen.
        game->removeFromParent();
        EXPECT_EQ(services().cookie->getData("tutorial"), "1");
    }
}

TEST_F(PageTutorialTest, TheGridIsTheSectionsLinesAndABrokenOneIsRefused)
{
    // The grid comes back by columns although the section is written in lines: four columns of six
    // tiles, top first. The last tile of column 0 is therefore the t of "taps", with the first
    // digit of "2220" as its colour.
    const auto columns = PageTutorial::lessonGrid();
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 4u);
    ASSERT_EQ(columns->front().size(), 6u);
    EXPECT_EQ(columns->at(0).back(), (core::TileRecord{core::LetterTable::numberFromCharacter("t"), 2, 1}));
    // In order: fewer colours than letters, lines of unequal length, a colour that is no digit, a
    // letter that is no letter, and no lines at all. Each must give no grid rather than a partial
    // one.
    for (const char* broken : {"<line colours='01'>abc</line>", "<line colours='012'>abc</line><line colours='01'>ab</line>",
                               "<line colours='0x2'>abc</line>", "<line colours='012'>a1c</line>", ""}) {
        SCOPED_TRACE(broken);
        services().sections.tutorialLines.load_string(broken);
        EXPECT_FALSE(PageTutorial::lessonGrid());
    }
}

// Tapping the last cell of a chain again submits it. The rows change the order, one cell or the
// whole place of the word, and check both the submission and how many letters stay chained.
TEST_F(PageTutorialTest, ASpellStepTakesOnlyItsWordOnItsCells)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> taps;
        bool submitted;
        // Letters left in the chain after the taps. "pat" on the listed cells stays chained with 3
        // but is not submitted; a tap outside the list drops the two letters already taken; "dog"
        // in row 4 never starts a chain.
        std::size_t chain;
    } cases[] = {{"the word, then its last cell again", {{1, 5}, {2, 5}, {3, 5}, {3, 5}}, true, 0},
                 {"other letters of the listed cells", {{3, 5}, {2, 5}, {1, 5}, {1, 5}}, false, 3},
                 {"a cell outside the listed ones", {{1, 5}, {2, 5}, {2, 4}}, false, 0},
                 {"a word elsewhere on the grid", {{1, 4}, {2, 4}, {3, 4}, {3, 4}}, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scores->clear();
        auto page = open();
        // Lets the step's line and its word appear before the first tap.
        run(2);
        ASSERT_EQ(page->word().size(), 3u) << "the word to spell shows";
        for (const auto& [column, row] : c.taps)
            tapCell(*page, column, row);
        EXPECT_EQ(!scores->empty(), c.submitted);
        if (c.submitted) {
            EXPECT_EQ(scores->front()["word"], "tap");
        }
        EXPECT_EQ(page->grid()->letters().size(), c.chain);
        run(3);
        EXPECT_EQ(page->lineCount(), c.submitted ? 2u : 1u) << "only the spelled word moves the lesson on";
    }
}

} // namespace
} // namespace glimmet
