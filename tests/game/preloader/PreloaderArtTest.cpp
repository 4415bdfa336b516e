// The loading screen's built-in art: a maker's mark that fades without seams, and a whole screen
// drawn from one sheet in one call.
#include "game/preloader/PreloaderArt.hpp"
#include "game/preloader/PreloaderSimple.hpp"

#include "engine/classic/ClassicText.hpp"
#include "game/display/GenericItem.hpp"

#include <gtest/gtest.h>

#include <cmath>

using glimmet::PreloaderArt;

namespace {

int alphaAt(const SDL_Surface& surface, const glimmet::engine::ClassicRect& frame, int x, int y)
{
    const auto* row = static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(frame.y + y) * surface.pitch;
    return row[(frame.x + x) * 4 + 3];
}

} // namespace

TEST(PreloaderArt, TheMarksDiscIsOpenUnderTheBirdAndLeavesNoGapAroundIt)
{
    const auto sheet = PreloaderArt::sheet();
    ASSERT_NE(sheet->surface(), nullptr);
    const auto* back = sheet->frame("maker-back");
    const auto* front = sheet->frame("maker-front");
    ASSERT_TRUE(back && front);
    ASSERT_EQ(back->width, front->width);
    const float radius = static_cast<float>(back->width) / 2;
    int bird = 0, overlap = 0;
    for (int y = 0; y < back->height; ++y) {
        for (int x = 0; x < back->width; ++x) {
            const int disc = alphaAt(*sheet->surface(), *back, x, y), shape = alphaAt(*sheet->surface(), *front, x, y);
            if (std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius) < radius - 1.5f) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                ASSERT_GE(disc + shape, 250); // no background shows between the two
            }
            if (shape == 255) {
                ++bird;
                overlap += disc > 0;
            }
        }
    }
    // Only the rim under the bird's soft edge is shared; a disc whole under the bird would show
    // through it while the mark fades.
    ASSERT_GT(bird, 1000);
    EXPECT_LT(overlap, bird / 5);
}

TEST(PreloaderArt, TheWholeLoadingScreenIsOneCallOfItsSheetWithTheTextInTheGamesLetters)
{
    glimmet::PreloaderSimple preloader(200, 300, 2);
    preloader.show(800, 480);
    preloader.makerLogo()->alpha = 1;
    preloader.gameLogo()->alpha = 1;
    preloader.info()->visible = true;
    preloader.setLoadText("42%");
    std::vector<glimmet::engine::ClassicBatch> batches;
    preloader.collect({}, batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].sheet, PreloaderArt::sheet().get());

    // The text's glyphs come from the sheet's font: "LOADING: 42%" is 11 glyphs and a space.
    std::vector<glimmet::engine::ClassicBatch> text;
    preloader.info()->collect({}, text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].vertices.size(), 11u * 6);
}

// Its pixels are needed only while a loading screen shows: they go with the last one, and the next
// one gets them decoded again.
TEST(PreloaderArt, TheSheetGoesWithTheLoadingScreenAndComesBackForTheNext)
{
    std::weak_ptr<const glimmet::engine::ClassicSheet> shown;
    {
        glimmet::PreloaderSimple preloader(200, 300, 2);
        preloader.show(800, 480);
        shown = PreloaderArt::sheet();
        EXPECT_EQ(PreloaderArt::sheet().get(), shown.lock().get());
    }
    EXPECT_TRUE(shown.expired());
    glimmet::PreloaderSimple next(200, 300, 2);
    next.show(800, 480);
    next.makerLogo()->alpha = 1;
    std::vector<glimmet::engine::ClassicBatch> batches;
    next.collect({}, batches);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].sheet, PreloaderArt::sheet().get());
    EXPECT_NE(batches[0].sheet->surface(), nullptr);
}
