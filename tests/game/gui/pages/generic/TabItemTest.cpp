// Tests of tabs: selection through the row's event, rows of different panels kept apart, looks.
#include "game/gui/pages/generic/TabItem.hpp"

#include "game/display/QuickQuad.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

#include <array>

using glimmet::Helper;
using glimmet::TabItem;
using nlohmann::json;

namespace {

// The tabs of a row share no object: they are tied together by their owner number and the
// "tabEvent" they send and hear, so these tests act through taps and events and then read each
// tab's state.
class TabItemTest : public glimmet::testing::ToolkitFixture {
protected:
    // Three 60 x 20 tabs side by side at y, the first selected.
    std::array<std::shared_ptr<TabItem>, 3> row(int owner, float y)
    {
        // The ids t0 to t2 come back in every row, so the owner is what tells two rows apart. Tab
        // i covers x from 60 * i to 60 * i + 60.
        std::array<std::shared_ptr<TabItem>, 3> tabs;
        for (int i = 0; i < 3; ++i)
            tabs[static_cast<std::size_t>(i)] = add<TabItem>(static_cast<float>(i * 60), y,
                                                              {{"id", "t" + std::to_string(i)}, {"owner", owner},
                                                               {"width", 60}, {"height", 20}, {"selected", i == 0}});
        return tabs;
    }
};

} // namespace

TEST_F(TabItemTest, TappingAnotherTabMovesTheSelectionOnce)
{
    // The recorder has to exist before the row does, because the selected tab sends its event
    // while the row is being built.
    auto events = record("tabEvent");
    auto tabs = row(7, 0);
    ASSERT_EQ(events->size(), 1u) << "the selected tab announces itself once built";
    EXPECT_TRUE(tabs[0]->selected());
    // Dropping the opening event lets the next counts cover the taps alone.
    events->clear();

    // x 90 is the middle of the second tab, which runs from 60 to 120.
    tap(90, 10);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front(), (json{{"method", "change"}, {"id", "t1"}, {"owner", 7}}));
    EXPECT_FALSE(tabs[0]->selected());
    EXPECT_TRUE(tabs[1]->selected());
    EXPECT_FALSE(tabs[2]->selected());

    tap(90, 10);
    EXPECT_EQ(events->size(), 1u) << "the selected tab sends nothing";
}

TEST_F(TabItemTest, RowsOfDifferentOwnersDoNotAnswerEachOther)
{
    auto first = row(1, 0);
    auto second = row(2, 40);
    // y 50 lies in the second row (40 to 60) and x 150 in its third tab (120 to 180). Both rows
    // hold a t2, so matching by id alone would change the first row too.
    tap(150, 50);
    EXPECT_TRUE(second[2]->selected());
    EXPECT_FALSE(second[0]->selected());
    EXPECT_TRUE(first[0]->selected());
    EXPECT_FALSE(first[2]->selected());
}

TEST_F(TabItemTest, LookFollowsSelection)
{
    auto tabs = row(3, 0);
    const auto& on = tabs[0];
    const auto& off = tabs[1];
    EXPECT_EQ(on->background()->colour(), static_cast<std::uint32_t>(Helper::colour("greyOverlay")));
    EXPECT_EQ(on->title()->colour(), TabItem::TITLE_COLOUR_SELECTED);
    EXPECT_TRUE(on->lineDark()->visible());
    EXPECT_TRUE(on->lineLight()->visible());
    EXPECT_EQ(off->background()->colour(), static_cast<std::uint32_t>(Helper::colour("greyBorder")));
    EXPECT_EQ(off->title()->colour(), TabItem::TITLE_COLOUR);
    EXPECT_FALSE(off->lineDark()->visible());

    // Lines run round(20 / 2) in from each side, at the tab's last two rows.
    EXPECT_EQ(off->lineDark()->x(), 70);
    // The second tab starts at 60, which puts the line at 60 + 10 = 70 and leaves it 60 - 2 * 10 =
    // 40 wide.
    EXPECT_EQ(off->lineDark()->quadWidth(), 40);
    EXPECT_EQ(off->lineDark()->y(), 18);
    EXPECT_EQ(off->lineLight()->y(), 19);
}

TEST_F(TabItemTest, StartsHiddenAndCarriesItsPartsAlong)
{
    auto tab = row(4, 0)[1];
    EXPECT_EQ(tab->alpha(), 0);
    EXPECT_EQ(tab->title()->alpha(), 0);
    tab->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(tab->background()->alpha(), 0.5f);
    // The lines take a fixed share of the tab's alpha, so at 0.5 they stay fainter than the
    // background.
    EXPECT_FLOAT_EQ(tab->lineDark()->alpha(), 0.03f);
    EXPECT_FLOAT_EQ(tab->lineLight()->alpha(), 0.25f);
    tab->setX(200);
    EXPECT_EQ(tab->background()->x(), 200);
    EXPECT_EQ(tab->lineDark()->x(), 210);
    EXPECT_EQ(tab->title()->x(), 203) << "the title keeps clear of the tab's sides";
    // The touch area must move as well, or taps would still land at the old place.
    EXPECT_EQ(tab->hit->x(), 200);
}

TEST_F(TabItemTest, AMalformedTabEventIsIgnored)
{
    auto tabs = row(5, 0);
    // The first event has a number where the method's text belongs, the second has no id. Neither
    // may throw out of the handler.
    Helper::stageEvent("tabEvent", {{"method", 3}, {"id", "t1"}, {"owner", 5}});
    Helper::stageEvent("tabEvent", {{"method", "change"}, {"owner", 5}});
    EXPECT_FALSE(tabs[1]->selected());
    EXPECT_FALSE(tabs[0]->selected()) << "an event of the row without an id selects none of its tabs";
}
