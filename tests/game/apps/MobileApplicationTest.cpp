// Where the stage stands in the window: all of a landscape window, a landscape band of a portrait one.
#include "game/apps/MobileApplication.hpp"

#include <gtest/gtest.h>

using glimmet::MobileApplication;

TEST(MobileApplication, StageAreaKeepsALandscapeAspectCentredInAPortraitWindow)
{
    const struct {
        int width, height;
        SDL_Rect area;
    } cases[] = {
        {1280, 800, {0, 0, 1280, 800}},
        {800, 480, {0, 0, 800, 480}},
        {2048, 1536, {0, 0, 2048, 1536}},
        {600, 600, {0, 0, 600, 600}},
        {800, 1280, {0, 390, 800, 500}},
        {1536, 2048, {0, 448, 1536, 1152}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const SDL_Rect area = MobileApplication::stageArea(c.width, c.height);
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.w, c.area.w);
        EXPECT_EQ(area.h, c.area.h);
    }
}
