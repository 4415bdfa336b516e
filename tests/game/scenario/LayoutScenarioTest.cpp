// Scenario: the screens journey at a small phone's, a tablet's and a large tablet's size, every
// screen of it through the layout check, the tournament's from a local service; the large
// tablet's run is a returning player's.
#include "game/scenario/LayoutCheck.hpp"
#include "game/scenario/LocalService.hpp"
#include "game/scenario/ScreensJourney.hpp"

#include <gtest/gtest.h>

using namespace glimmet::testing;

struct Size {
    int width;
    int height;
    ScreensJourney::Start start;
};

class LayoutScenario : public ::testing::TestWithParam<Size> {};

TEST_P(LayoutScenario, EveryScreenOfTheJourneyIsLaidOutAndLegible)
{
    const auto [width, height, start] = GetParam();
    HeadlessRun run("screens-" + std::to_string(width) + "x" + std::to_string(height));
    LocalService service(run.folder / "service");
    const ScreensJourney journey(width, height, start);
    ASSERT_EQ(journey.runIn(run, service.startFresh()), 0) << run.output();

    LayoutLimits limits;
    if (height <= 480)
        limits.minGlyphLine = 9;
    for (const auto& screen : journey.screens()) {
        const auto dump = dumpOf(run, screen);
        ASSERT_TRUE(dump.is_object()) << "no dump of " << screen;
        for (const auto& finding : checkLayout(dump, screen, limits))
            ADD_FAILURE() << finding.describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutScenario,
                         ::testing::Values(Size{800, 480, ScreensJourney::Start::FirstRun},
                                           Size{1280, 800, ScreensJourney::Start::FirstRun},
                                           Size{2048, 1536, ScreensJourney::Start::Returning}),
                         [](const auto& run) { return std::to_string(run.param.width) + "x" + std::to_string(run.param.height); });
