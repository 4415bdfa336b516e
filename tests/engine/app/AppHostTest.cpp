// What the host tells SDL before the window exists: the game is landscape only.
#include "engine/app/AppHost.hpp"

#include <gtest/gtest.h>

TEST(AppHost, DeclaresTheGameLandscapeOnlyToSDL)
{
    glimmet::engine::AppHost host;
    std::string error;
    glimmet::engine::AppHost::Options options;
    options.width = 64;
    options.height = 40;
    options.headless = true;
    ASSERT_TRUE(host.open(options, error)) << error;
    // A phone's rotation lock then keeps the device's landscape orientations only.
    const char* orientations = SDL_GetHint(SDL_HINT_ORIENTATIONS);
    ASSERT_NE(orientations, nullptr);
    EXPECT_STREQ(orientations, "LandscapeLeft LandscapeRight");
}
