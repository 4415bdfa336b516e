// Tests of the tutorial's pointer: its images and the return to the up image after a click.
#include "game/gui/pages/generic/Pointer.hpp"

#include "game/display/QuickImage.hpp"
#include "game/gui/pages/generic/ToolkitFixture.hpp"

#include <gtest/gtest.h>

using glimmet::Pointer;

namespace {

using PointerTest = glimmet::testing::ToolkitFixture;

} // namespace

// The images' positions are relative to the pointer, so half a tile to the left centres them
// whatever its own place is. Just one of the two is visible at a time.
TEST_F(PointerTest, ImagesAreATileSquareCentredOnThePointer)
{
    auto pointer = add<Pointer>(100, 100, nlohmann::json::object());
    for (const auto& image : {pointer->upImage(), pointer->pressedImage()}) {
        EXPECT_EQ(image->width(), TILE_SIZE);
        EXPECT_EQ(image->x(), -TILE_SIZE / 2);
        EXPECT_EQ(image->colour(), static_cast<std::uint32_t>(PALETTE_0[0]));
    }
    EXPECT_TRUE(pointer->upImage()->visible());
    EXPECT_FALSE(pointer->pressedImage()->visible());
}

// The second call restarts the wait. With clicks at 0 and 0.15 s the first return would fall at
// 0.2 s, yet at 0.3 s the pressed image still shows; the return comes at 0.35 s, before the check
// at 0.36 s.
TEST_F(PointerTest, ASecondClickPutsOffTheReturn)
{
    auto pointer = add<Pointer>(0, 0, nlohmann::json::object());
    pointer->clickMe(true, true);
    EXPECT_TRUE(pointer->pressedImage()->visible());
    advance(0.15);
    pointer->clickMe(true, true);
    advance(0.15);
    EXPECT_TRUE(pointer->pressedImage()->visible()) << "0.2 s count from the second call";
    advance(0.06);
    EXPECT_FALSE(pointer->pressedImage()->visible());
    EXPECT_TRUE(pointer->upImage()->visible());

    // With false as the second argument no return is scheduled, so a full second changes nothing
    // and only clickMe(false) brings the up image back.
    pointer->clickMe(true, false);
    advance(1);
    EXPECT_TRUE(pointer->pressedImage()->visible()) << "held until told otherwise";
    pointer->clickMe(false);
    EXPECT_TRUE(pointer->upImage()->visible());
}
