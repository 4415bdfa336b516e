// Tests of the page dot: its enlarged touch area, the event only from a dot not selected,
// tints for both states and palette changes, and the delayed fade-in.
#include "game/gui/pages/generic/PaginationButton.hpp"

#include "game/display/QuickImage.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

using glimmet::Helper;
using glimmet::PaginationButton;
using nlohmann::json;

namespace {

using PaginationButtonTest = glimmet::testing::ToolkitFixture;

} // namespace

// The area grows evenly round the dot's centre at 55: 10 * 1.7 = 17, which leaves 3.5 beyond each
// edge.
TEST_F(PaginationButtonTest, TouchAreaIsTheDotEnlargedAndCentred)
{
    // The dot is 10 x 10 at (50, 50); at 1.7 the area runs from 46.5 to 63.5 both ways.
    struct Case {
        float x, y;
        bool inside;
    };
    // The points near the edges lie half a unit inside or outside the area, so a small shift or a
    // wrong factor changes a result. None lies exactly on an edge, where rounding could decide.
    const Case cases[] = {{47, 47, true}, {63, 63, true}, {55, 55, true}, {46, 55, false},
                          {55, 64, false}, {64, 50, false}};
    auto dot = add<PaginationButton>(50, 50, {{"page", 3}, {"hitAreaExpand", 1.7}});
    auto events = record("paginationEvent");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // The record is shared by all the cases and has to be emptied, or hits from earlier taps
        // would be counted again.
        events->clear();
        tap(c.x, c.y);
        ASSERT_EQ(events->size(), c.inside ? 1u : 0u);
        if (c.inside) {
            EXPECT_EQ(events->front(), (json{{"method", "change"}, {"page", 3}}));
        }
    }
}

// A tap only asks for a page change and leaves the selection as it was. Whoever listens for the
// event has to call setSelected on the dots.
TEST_F(PaginationButtonTest, SelectedDotSendsNothingAndDoesNotSelectItself)
{
    auto events = record("paginationEvent");
    auto selected = add<PaginationButton>(10, 10, {{"page", 0}, {"selected", true}});
    auto other = add<PaginationButton>(30, 10, {{"page", 1}});
    tap(15, 15);
    EXPECT_TRUE(events->empty());
    // The second dot covers x 30 to 40, so this tap reaches it and not the selected one at 10.
    tap(35, 15);
    ASSERT_EQ(events->size(), 1u);
    EXPECT_FALSE(other->selected()) << "its list selects it";
    EXPECT_TRUE(selected->selected());
}

// The configured colour shows only while the dot is selected, and it is a palette index that is
// looked up again when the palette changes. An unselected dot is grey.
TEST_F(PaginationButtonTest, TintFollowsSelectionAndPalette)
{
    auto dot = add<PaginationButton>(0, 0, {{"colour", 2}});
    const auto grey = static_cast<std::uint32_t>(Helper::colour("grey"));
    EXPECT_EQ(dot->dot()->colour(), grey);
    dot->setSelected(true);
    EXPECT_EQ(dot->dot()->colour(), static_cast<std::uint32_t>(PALETTE_0[2]));
    // The palette changes while the dot is selected, so the tint must follow at once, without
    // another setSelected call.
    changePalette(1);
    EXPECT_EQ(dot->dot()->colour(), static_cast<std::uint32_t>(PALETTE_1[2]));
    dot->setSelected(false);
    EXPECT_EQ(dot->dot()->colour(), grey);

    // Without force an unchanged state leaves a tint alone.
    dot->dot()->setColour(0x123456);
    dot->setSelected(false);
    EXPECT_EQ(dot->dot()->colour(), 0x123456u);
    // With force the tint is applied again although the state is the same.
    dot->setSelected(false, true);
    EXPECT_EQ(dot->dot()->colour(), grey);
}

// The dot is still hidden when the delay of 0.3 s ends, since the fade only starts then, and it is
// fully visible 0.7 s later.
TEST_F(PaginationButtonTest, FadesInAfterItsDelay)
{
    auto dot = add<PaginationButton>(0, 0, {{"delay", 0.3}});
    EXPECT_EQ(dot->dot()->alpha(), 0);
    advance(0.3);
    EXPECT_EQ(dot->dot()->alpha(), 0);
    advance(0.7);
    EXPECT_EQ(dot->dot()->alpha(), 1);
}

// The tap at 105 can hit only if the touch area went along with the dot from 0 to 100.
TEST_F(PaginationButtonTest, MovingTheButtonCarriesItsTouchArea)
{
    auto events = record("paginationEvent");
    auto dot = add<PaginationButton>(0, 0, {{"page", 2}});
    dot->setX(100);
    tap(105, 5);
    EXPECT_EQ(events->size(), 1u);
}
