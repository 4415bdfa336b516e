// Tests of where the preloader puts its logos and text: the parts of the game logo, and the layout
// that follows the stage when it is resized later.
#include "game/preloader/PreloaderSimple.hpp"

#include "engine/classic/ClassicText.hpp"
#include "engine/display/Stage.hpp"
#include "game/display/GenericItem.hpp"

#include <gtest/gtest.h>

#include <memory>

using glimmet::PreloaderSimple;
using glimmet::engine::ClassicBounds;

namespace {

float centreX(const ClassicBounds& b) { return b.x + b.width / 2; }
float centreY(const ClassicBounds& b) { return b.y + b.height / 2; }

} // namespace

// The parts from index 2 on share one position, worked out from the right half at index 1: three
// quarters of a part's width past its right edge, and half a part's height down.
TEST(PreloaderSimpleTest, TheSmallPartsStandTogetherBesideTheRightHalfLoweredByHalfAPart)
{
    PreloaderSimple preloader(200, 300, 2);
    preloader.show(1280, 800);
    const auto& parts = preloader.gameLogo()->children();
    ASSERT_EQ(parts.size(), 5u);
    const auto right = parts[1]->bounds();
    const auto first = parts[2]->bounds();
    // A part without a size would make both offsets zero and let wrong positions pass.
    ASSERT_GT(first.width, 0);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(parts[i]->x, right.x + right.width + 0.75f * first.width);
        EXPECT_FLOAT_EQ(parts[i]->y, first.height / 2);
    }
}

TEST(PreloaderSimpleTest, LaterResizesRecentreTheLogosAndKeepTheTextBelowTheGameLogo)
{
    auto stage = std::make_shared<glimmet::engine::Stage>(1280, 800);
    auto preloader = std::make_shared<PreloaderSimple>(200, 300, 2);
    preloader->show(stage->stageWidth(), stage->stageHeight());
    // From here the layout depends on the stage's resizes alone; show() is not called again for
    // the new sizes.
    preloader->follow(stage);
    // A smaller, a larger and an upright stage in turn, each laid out from the one before, so an
    // error that adds up over resizes would show.
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{2048, 1536}, std::pair{480, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        stage->setStageSize(width, height);
        // The cast gives both logos one pointer type, which the braced list needs.
        for (const auto& logo : {preloader->gameLogo(), std::static_pointer_cast<glimmet::engine::ClassicObject>(preloader->makerLogo())}) {
            const auto at = logo->bounds();
            // One pixel of slack leaves room for positions rounded to whole pixels.
            EXPECT_NEAR(centreX(at), width / 2.0f, 1);
            EXPECT_NEAR(centreY(at), height / 2.0f, 1);
        }
        const auto logo = preloader->gameLogo()->bounds();
        EXPECT_GT(preloader->info()->y, logo.y + logo.height);
        // The text's x is its left edge, so half its width is added to compare centres.
        EXPECT_NEAR(preloader->info()->x + preloader->info()->textWidth() / 2, width / 2.0f, 1);
    }
    // Gone with the preloader: a resize after it reaches nothing.
    preloader.reset();
    stage->setStageSize(1280, 800);
}
