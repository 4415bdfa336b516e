// Tests of the paged drag list: settling by throw speed and the half-page line, first and last page
// limits, taps passed to the rows, page dots, one-page lists and reset.
#include "game/gui/pages/generic/DraggableClip.hpp"

#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/generic/PaginationButton.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using glimmet::DraggableClip;
using glimmet::PaginationButton;
using glimmet::SimulatedClickTarget;
using glimmet::ViewItem;
using glimmet::engine::TouchPhase;
using nlohmann::json;

namespace {

// The width is also the page step: page p has the list at x = -100 * p, so a drag distance in
// pixels reads as a percentage of a page.
constexpr float LIST_WIDTH = 100;
constexpr float ROW_Y = 10;
constexpr float ROW_HEIGHT = 30;

// A row that counts the taps the list hands it.
class TapRow : public ViewItem, public SimulatedClickTarget {
public:
    using ViewItem::ViewItem;
    void simulatedClick(const glimmet::engine::Touch*) override
    {
        // Counted before the callback runs, so the tap is on record even when onTap resets the
        // list that is handing it over.
        ++taps;
        if (onTap)
            onTap();
    }
    int taps = 0;
    std::function<void()> onTap;
};

class DraggableClipTest : public glimmet::testing::ToolkitFixture {
protected:
    // Width and height are written last and override the caller's; other keys, such as "pages" or
    // "startColour", pass through. With no page count given here or to activate, the list has
    // three pages.
    std::shared_ptr<DraggableClip> makeList(json config = json::object())
    {
        config["width"] = LIST_WIDTH;
        config["height"] = 100;
        return add<DraggableClip>(0, 0, config);
    }

    // One row per page, placed on its page as owners do.
    std::vector<std::shared_ptr<TapRow>> addRows(DraggableClip& list, int pages = 3)
    {
        std::vector<std::shared_ptr<TapRow>> rows;
        for (int page = 0; page < pages; ++page) {
            // Rows stand at x 10, 110 and 210, leaving a margin of 10 on both sides of an 80-wide
            // row. These positions are for a list at x 0, so rows must be added before it is
            // scrolled.
            auto row = add<TapRow>(10 + LIST_WIDTH * static_cast<float>(page), ROW_Y,
                                   {{"width", 80}, {"height", ROW_HEIGHT}});
            list.addItem(row);
            rows.push_back(row);
        }
        return rows;
    }

    // A second is enough for the slide to finish, so the caller starts from a list at rest.
    void settleOn(DraggableClip& list, int page)
    {
        list.scrollTo(page);
        advance(1);
    }

    // Press, move in even steps of stepTime seconds, hold still, release where the finger stopped.
    void drag(float fromX, float toX, float y, int steps, double stepTime, double hold, bool release = true)
    {
        stage->processTouch(1, TouchPhase::Began, fromX, y);
        for (int i = 1; i <= steps; ++i) {
            advance(stepTime);
            // Each position is worked out from the start instead of being added up, so the last
            // step lands exactly on toX. From 150 to 110 in 10 steps gives 146, 142 and so on down
            // to 110.
            stage->processTouch(1, TouchPhase::Moved, fromX + (toX - fromX) * static_cast<float>(i) / static_cast<float>(steps), y);
        }
        // Time passes here without a move, which lets the throw speed die away; a hold of 0
        // releases at full speed. With release false the touch stays down, and the caller has to
        // send Ended itself.
        advance(hold);
        if (release)
            stage->processTouch(1, TouchPhase::Ended, toX, y);
    }

    // The page number, the position and the dots must agree, with the current page's dot the one
    // selected. Call it on a list at rest, since x lies between two pages during a slide. It
    // assumes that page 0 is at x 0, and a list without dots passes the dot check unseen.
    static void expectOnPage(const DraggableClip& list, int page)
    {
        EXPECT_EQ(list.getCurrentPage(), page);
        EXPECT_FLOAT_EQ(list.x(), -LIST_WIDTH * static_cast<float>(page));
        for (std::size_t i = 0; i < list.dots().size(); ++i)
            EXPECT_EQ(list.dots()[i]->selected(), static_cast<int>(i) == page) << "dot " << i;
    }
};

} // namespace

TEST_F(DraggableClipTest, ReleaseSettlesByThrowSpeedOrHalfPageWithinFirstAndLastPage)
{
    // The half-page line is 50 pixels: 40 slow pixels from page 0 leave x at -40 and return to 0,
    // while 60 leave it at -60 and go on to -100. A flick needs less: 30 pixels in 3 * 0.016 s is
    // 625 pixels a second and turns the page well short of the line.
    struct Case {
        const char* name;
        int startPage;
        float fromX, toX;
        int steps;
        double stepTime, hold;
        int expected;
    };
    // Slow drags move 4 pixels a step and then rest a second: the speed stays under 20 pixels a second.
    const Case cases[] = {
        {"slow 40% left returns", 0, 150, 110, 10, 0.1, 1, 0},
        {"slow 60% left turns", 0, 150, 90, 15, 0.1, 1, 1},
        {"quick short flick left turns", 0, 150, 120, 3, 0.016, 0, 1},
        {"slow 40% right returns", 1, 100, 140, 10, 0.1, 1, 1},
        {"slow 60% right turns back", 1, 100, 160, 15, 0.1, 1, 0},
        {"quick flick right turns back", 1, 100, 130, 3, 0.016, 0, 0},
        {"flick right on the first page returns", 0, 150, 250, 5, 0.016, 0, 0},
        {"slow drag right on the first page returns", 0, 150, 230, 20, 0.1, 1, 0},
        {"flick left on the last page returns", 2, 60, 10, 5, 0.016, 0, 2},
        {"slow drag left on the last page returns", 2, 90, 10, 20, 0.1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = makeList();
        list->activate(0);
        settleOn(*list, c.startPage);
        const float start = list->x();

        // The finger stays down so that the position can be checked before the release starts to
        // settle the list.
        drag(c.fromX, c.toX, 50, c.steps, c.stepTime, c.hold, false);
        // The list follows the finger, past the first and the last page too.
        EXPECT_FLOAT_EQ(list->x(), start + (c.toX - c.fromX));
        stage->processTouch(1, TouchPhase::Ended, c.toX, 50);
        advance(1);
        expectOnPage(*list, c.expected);
        // Each case needs its own list alone under the finger, so this one leaves the stage before
        // the next is made.
        list->removeFromParent();
    }
}

TEST_F(DraggableClipTest, ReleaseInTheSameMillisecondAsTheOlderSample)
{
    // No time passes between the last move and the release, so speed cannot be had by plain
    // division. Ten pixels in no time count as a throw and turn the page; no pixels in no time
    // count as no throw, and the half-page line decides: 30 pixels return, 60 turn.
    struct Case {
        const char* name;
        float toX;
        bool still; // a second move to the same point: no travel since the older sample
        int expected;
    };
    const Case cases[] = {
        {"travel is infinitely fast", 140, false, 1},
        {"no travel, under half a page", 120, true, 0},
        {"no travel, past half a page", 90, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = makeList();
        list->activate(0);
        stage->processTouch(1, TouchPhase::Began, 150, 50);
        // The first move, made 0.2 s after the press, covers the whole distance. The repeated move
        // and the release then add neither travel nor time.
        if (c.still) {
            advance(0.2);
            stage->processTouch(1, TouchPhase::Moved, c.toX, 50);
        }
        stage->processTouch(1, TouchPhase::Moved, c.toX, 50);
        stage->processTouch(1, TouchPhase::Ended, c.toX, 50);
        advance(1);
        expectOnPage(*list, c.expected);
        list->removeFromParent();
    }
}

TEST_F(DraggableClipTest, ShortReleaseOverARowClicksItElseTheListSettles)
{
    // All cases drag 12 pixels left, from 20 to 8. The row spans y 10 to 40, so y 15 is on it and
    // y 55 is below it. A row under the release wins even over a quick drag, which at 12 pixels in
    // 0.048 s would otherwise turn the page, as the last case shows.
    struct Case {
        const char* name;
        float y;
        double stepTime, hold;
        bool clicked;
        float listX; // after the release has played out
    };
    const Case cases[] = {
        {"slow over a row: the row, the list stays put", ROW_Y + 5, 0.1, 1, true, -12},
        {"quick over a row: the row, no page turn", ROW_Y + 5, 0.016, 0, true, -12},
        {"slow over empty space: back to the page", 55, 0.1, 1, false, 0},
        {"quick over empty space: the next page", 55, 0.016, 0, false, -LIST_WIDTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = makeList();
        auto rows = addRows(*list);
        list->activate(0);
        // The row travels with the finger: it ends at x -2 to 78, so the release at x 8 is still
        // over it.
        drag(20, 8, c.y, 3, c.stepTime, c.hold);
        advance(1);
        EXPECT_EQ(rows[0]->taps, c.clicked ? 1 : 0);
        EXPECT_EQ(rows[1]->taps, 0);
        EXPECT_FLOAT_EQ(list->x(), c.listX);
        EXPECT_FLOAT_EQ(rows[0]->x(), 10 + c.listX);
        list->removeFromParent();
        // Rows are put on the stage through the fixture, just as the list is, so they are taken
        // off one by one as well.
        for (auto& row : rows)
            row->removeFromParent();
    }
}

TEST_F(DraggableClipTest, TapsFindTheRowNowUnderTheFingerAndSkipRowsThatTakeNone)
{
    auto list = makeList();
    // Registered first and covering the first row, but without simulatedClick.
    list->addItem(add<ViewItem>(110, ROW_Y, {{"width", 80}, {"height", ROW_HEIGHT}}));
    auto rows = addRows(*list);
    list->activate(0);
    settleOn(*list, 1);
    EXPECT_FLOAT_EQ(rows[1]->x(), 10);
    EXPECT_FLOAT_EQ(rows[2]->x(), 110);

    // Row 0 stood at x 20 before the scroll and is now at -90, so a search by the old positions
    // would click the wrong row. The plain item has come to x 10 together with row 1 and must not
    // swallow the tap.
    tap(20, ROW_Y + 5);
    EXPECT_EQ(rows[0]->taps, 0);
    EXPECT_EQ(rows[1]->taps, 1);
}

TEST_F(DraggableClipTest, ARowThatResetsTheListFromItsTapLeavesItClean)
{
    auto list = makeList();
    auto rows = addRows(*list);
    list->activate(0);
    settleOn(*list, 1);
    // The reset runs while the list is still handling the release, so the list must not go on to
    // use the rows, dots or touch area that it has just given up.
    rows[1]->onTap = [&list] { list->reset(); };
    tap(20, ROW_Y + 5);
    // A slide still running after the reset would move the list in this second and show up in x
    // below.
    advance(1);
    EXPECT_EQ(rows[1]->taps, 1);
    EXPECT_EQ(list->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(list->x(), 0);
    EXPECT_EQ(list->hit, nullptr);
    EXPECT_TRUE(list->dots().empty());
    EXPECT_EQ(layer("interface").numChildren(), 0);
}

TEST_F(DraggableClipTest, AListOfOnePageTakesNoTouches)
{
    auto list = makeList();
    auto rows = addRows(*list, 1);
    // The second argument is the page count. With a single page there is nothing to turn, and
    // since taps reach rows through the list's touch area, the row gets none either.
    list->activate(0, 1);
    EXPECT_EQ(list->hit, nullptr);
    EXPECT_TRUE(list->dots().empty());
    tap(20, ROW_Y + 5);
    drag(150, 50, 50, 5, 0.016, 0);
    advance(1);
    EXPECT_EQ(rows[0]->taps, 0);
    EXPECT_FLOAT_EQ(list->x(), 0);
}

TEST_F(DraggableClipTest, DotsStandCentredUnderTheListInCycledColoursAndFollowThePage)
{
    auto list = makeList({{"startColour", 3}});
    list->activate(0.2);
    ASSERT_EQ(list->dots().size(), 3u);
    // Dot size 28 at atlas scale 1, spacing 1.7: a row 3 x 47.6 - 19.6 = 123.2 wide.
    const int colours[] = {3, 4, 0};
    // Centring gives (100 - 123.2) / 2 = -11.6, rounded to -12, and each further dot stands 28 *
    // 1.7 = 47.6 to the right. The colours wrap round after 4, hence 3, 4, 0. The delays start
    // from the one given to activate and grow by 0.05 a dot.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& dot = list->dots()[i];
        EXPECT_EQ(dot->parent(), &layer("interface"));
        EXPECT_NEAR(dot->x(), -12 + 47.6 * static_cast<double>(i), 1e-3);
        EXPECT_FLOAT_EQ(dot->y(), 72);
        EXPECT_EQ(dot->config["colour"], colours[i]);
        EXPECT_EQ(dot->config["page"], static_cast<int>(i));
        EXPECT_DOUBLE_EQ(dot->config["delay"].get<double>(), 0.2 + 0.05 * static_cast<double>(i));
    }
    // The list's own touch area stops short of the dots' enlarged ones.
    EXPECT_FLOAT_EQ(list->hit->height(), 100 - 28 * 1.35f);
    // The area covers all three pages, so it still lies under the window once the list has moved
    // left.
    EXPECT_FLOAT_EQ(list->hit->width(), 300);
    expectOnPage(*list, 0);

    drag(150, 90, 50, 15, 0.1, 1);
    advance(1);
    expectOnPage(*list, 1);
}

TEST_F(DraggableClipTest, TappingADotTurnsEveryListThatHasThatPage)
{
    auto first = makeList();
    auto second = makeList();
    auto shorter = makeList({{"pages", 2}});
    first->activate(0);
    second->activate(0);
    shorter->activate(0);
    ASSERT_EQ(first->dots().size(), 3u);

    // A tapped dot turns the other lists on the stage too, not just its own. The shorter list has
    // pages 0 and 1, so a call for page 2 leaves it where it is instead of taking it to its last
    // page.
    const auto& dot = first->dots()[2];
    tap(dot->x() + 5, dot->y() + 5);
    advance(1);
    expectOnPage(*first, 2);
    expectOnPage(*second, 2);
    expectOnPage(*shorter, 0);
}

TEST_F(DraggableClipTest, ResetForgetsRowsAndDotsAndANewActivationStartsOnTheFirstPage)
{
    auto list = makeList();
    // Holding on to the old rows keeps them alive after the reset, so their positions can still be
    // checked.
    auto old = addRows(*list);
    list->activate(0);
    settleOn(*list, 2);

    list->reset();
    EXPECT_EQ(list->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(list->x(), 0);
    EXPECT_EQ(layer("interface").numChildren(), 0);
    // Forgotten rows are not moved back, nor moved again.
    EXPECT_FLOAT_EQ(old[0]->x(), -190);
    list->setX(-50);
    EXPECT_FLOAT_EQ(old[0]->x(), -190);
    // The new rows are placed for a list at x 0, so it has to be back there before they are added.
    list->setX(0);

    auto rows = addRows(*list, 2);
    list->activate(0, 2);
    ASSERT_EQ(list->dots().size(), 2u);
    expectOnPage(*list, 0);
    drag(150, 90, 50, 15, 0.1, 1);
    advance(1);
    expectOnPage(*list, 1);
    EXPECT_FLOAT_EQ(rows[1]->x(), 10);
}

TEST_F(DraggableClipTest, PressStopsASettlingListWhereItIs)
{
    auto list = makeList();
    list->activate(0);
    list->scrollTo(2);
    advance(0.1);
    const float during = list->x();
    // The two checks below make sure that the list is caught between pages; at either end,
    // standing still would prove nothing.
    ASSERT_LT(during, 0);
    ASSERT_GT(during, -200);
    // No release follows, so nothing starts the list settling again while the finger rests on it.
    stage->processTouch(1, TouchPhase::Began, 150, 50);
    advance(1);
    EXPECT_FLOAT_EQ(list->x(), during);
}

TEST_F(DraggableClipTest, ShowPageStandsOnThePageAtOnceAndEndsASlideUnderWay)
{
    auto list = makeList();
    auto rows = addRows(*list);
    list->activate(0);
    list->scrollTo(1);
    advance(0.1);
    ASSERT_GT(list->x(), -LIST_WIDTH);

    list->showPage(2);
    expectOnPage(*list, 2);
    EXPECT_FLOAT_EQ(rows[2]->x(), 10);
    // If the slide to page 1 were still alive, it would pull the list off page 2 during this
    // second.
    advance(1);
    expectOnPage(*list, 2);

    // Beyond the last page it stands on the last; the dots still slide.
    list->showPage(9);
    expectOnPage(*list, 2);
    const auto& dot = list->dots()[0];
    tap(dot->x() + 5, dot->y() + 5);
    // Partway through, x must lie strictly between -200 and 0, which tells a slide from a jump.
    advance(0.1);
    EXPECT_LT(list->x(), 0);
    EXPECT_GT(list->x(), -2 * LIST_WIDTH);
    advance(1);
    expectOnPage(*list, 0);
}

TEST_F(DraggableClipTest, SendToBackPutsTheListBeneathItsSiblings)
{
    auto list = makeList();
    list->activate(0, -1, true);
    EXPECT_EQ(hostPage->getChildAt(0), list);
    EXPECT_EQ(list->getChildAt(0), list->hit);
}

TEST_F(DraggableClipTest, PagesTurnedPastTakeNoTouchesBesideTheWindow)
{
    // The window covers stage x 100 to 200. On page 1 the list is at x 0 and its pages span 0 to
    // 300, so page 0 lies to the left of the window and has to be cut from the touch area, leaving
    // 100 to 300.
    auto list = add<DraggableClip>(LIST_WIDTH, 0, {{"width", LIST_WIDTH}, {"height", 100}});
    list->activate(0);
    settleOn(*list, 1);
    const auto area = list->hit->getBounds(stage.get());
    EXPECT_FLOAT_EQ(area.x, LIST_WIDTH);
    EXPECT_FLOAT_EQ(area.width, 2 * LIST_WIDTH) << "the window and the page still to the right";

    // A drag that starts left of the window belongs to whatever stands there, not to the list.
    drag(50, 10, 50, 4, 0.05, 0.1);
    advance(1);
    // expectOnPage does not fit here: this list starts at x 100, so its page 1 is at 0 and not at
    // -100.
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(list->x(), 0);
}
