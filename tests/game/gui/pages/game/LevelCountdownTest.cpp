// Tests of the countdown panel: the count after the panel has shown, its sounds and texts a
// second apart, the news of its end, and a pause between two ticks.
#include "game/gui/pages/game/LevelCountdown.hpp"

#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickText.hpp"
#include "game/gui/pages/game/GameBarsFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace glimmet {
namespace {

using nlohmann::json;

// Seconds per simulated frame. A new subtitle is noticed at the end of the step it came in, so a
// noted time can be up to one step late, and the tolerances below are multiples of this.
constexpr double STEP = 0.01;

class LevelCountdownTest : public testing::GameBarsFixture {
protected:
    struct Shown {
        std::string subtitle;
        double at;
    };

    void SetUp() override
    {
        GameBarsFixture::SetUp();
        games = record("gameEvent");
        // Read before the panel is added, so times measured from here include the panel's own
        // delay in showing.
        start = now();
        panel = add<LevelCountdown>(40, 60, {{"width", 5 * TILE}, {"height", std::round(1.35f * TILE)},
                                             {"title", "GET READY"}, {"titleTwo", "THE GAME STARTS IN A MOMENT"}});
    }

    void TearDown() override
    {
        // Drops the test's own reference first, so that it cannot keep the panel alive while the
        // fixture is being taken down.
        panel.reset();
        GameBarsFixture::TearDown();
    }

    double now() const { return services().juggler.elapsedTime(); }
    std::string subtitle() const { return panel->titleTwo()->text(); }

    // Runs the frame clock in small steps, noting each new subtitle and when it came.
    void runFor(double seconds)
    {
        // Rounded, not truncated: a quotient such as 1.15 / 0.01 can fall just below 115 in
        // floating point, and a cast alone would lose a step.
        const int steps = static_cast<int>(std::lround(seconds / STEP));
        for (int i = 0; i < steps; ++i) {
            // Kept as a copy from before the step, so that only a change of text is noted.
            const std::string before = subtitle();
            advance(STEP);
            if (subtitle() != before)
                shown.push_back({subtitle(), now()});
        }
    }

    std::vector<std::string> subtitles() const
    {
        std::vector<std::string> texts;
        for (const auto& entry : shown)
            texts.push_back(entry.subtitle);
        return texts;
    }

    std::shared_ptr<LevelCountdown> panel;
    std::shared_ptr<std::vector<json>> games;
    std::vector<Shown> shown;
    // The frame clock runs on from earlier tests.
    double start = 0;
};

TEST_F(LevelCountdownTest, CountsThreeTwoOneGoASecondApartOnceShown)
{
    EXPECT_EQ(panel->status(), "init");
    EXPECT_FALSE(panel->isActive());
    EXPECT_TRUE(Record::isTrue(panel->config, "flipTitleColours"));
    EXPECT_EQ(panel->config["delay"], 0);
    // The last text is due about 4.1 s after the start (1.1 s to the first, then three gaps of a
    // second), so 6 s leaves room for the panel to hide.
    runFor(6);
    const std::vector<std::string> expected = {"STARTING IN 3 SECONDS", "STARTING IN 2 SECONDS", "STARTING IN 1 SECOND",
                                               "Go!"};
    ASSERT_EQ(subtitles(), expected);
    // The panel takes 0.6 s to show (0.1 s late for the title, 0.5 s fade), then waits half a second.
    EXPECT_NEAR(shown[0].at - start, 1.1, 2 * STEP);
    // Both ends of a gap are noted on step borders, so a true second can measure one step long or
    // short; the other half step absorbs rounding.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i].at - shown[i - 1].at, 1.0, 1.5 * STEP) << i;

    const std::vector<Sound> sounds = {{"Tick", 0.1f}, {"Tick", 0.1f}, {"Tick", 0.1f}, {"Go", 0.05f}};
    EXPECT_EQ(soundsPlayed(), sounds);
    ASSERT_EQ(games->size(), 1u);
    EXPECT_EQ(games->front()["method"], "countdownComplete");
    EXPECT_EQ(panel->status(), "complete");
    EXPECT_FALSE(panel->isActive());
    EXPECT_FLOAT_EQ(panel->title()->alpha(), 0) << "the panel hides itself";
}

TEST_F(LevelCountdownTest, IsActiveFromTheFirstTickUntilGo)
{
    // The first tick is due at 1.1 s: 1.0 s stops just short of it, and 0.15 s more goes just past
    // it.
    runFor(1.0);
    EXPECT_FALSE(panel->isActive());
    runFor(0.15);
    EXPECT_TRUE(panel->isActive());
    EXPECT_EQ(panel->status(), "active");
    EXPECT_EQ(panel->count(), 3);
    // Now at 3.65 s, between the tick for 1 at 3.1 s and the end at 4.1 s.
    runFor(2.5);
    EXPECT_TRUE(panel->isActive());
    EXPECT_TRUE(games->empty());
}

TEST_F(LevelCountdownTest, APauseBetweenTwoTicksDelaysTheNextUntilASecondAfterTheResume)
{
    runFor(1.15);
    ASSERT_EQ(panel->count(), 3);
    // The pause falls at 1.55 s, about 0.45 s after the first tick. If that part counted, the next
    // tick would come 0.55 s after the resume and not the full second checked below.
    runFor(0.4);
    panel->pause();
    runFor(5);
    EXPECT_EQ(panel->count(), 3) << "the count is frozen";
    EXPECT_TRUE(panel->isActive());
    panel->resume();
    const double resumed = now();
    // The remaining three texts come 1, 2 and 3 s after the resume, so 3.5 s covers them.
    runFor(3.5);
    ASSERT_EQ(subtitles().size(), 4u);
    EXPECT_NEAR(shown[1].at - resumed, 1.0, 1.5 * STEP);
    EXPECT_NEAR(shown[2].at - shown[1].at, 1.0, 1.5 * STEP);
    EXPECT_EQ(panel->status(), "complete");
    EXPECT_EQ(games->size(), 1u);
}

TEST_F(LevelCountdownTest, APauseBeforeTheFirstTickHoldsTheCountUntilTheResume)
{
    // Paused before the panel has finished showing. Without the pause, 4 s would reach three
    // ticks, at 1.1, 2.1 and 3.1 s.
    panel->pause();
    runFor(4);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(subtitle(), "THE GAME STARTS IN A MOMENT");
    panel->resume();
    const double resumed = now();
    runFor(1.1);
    ASSERT_EQ(subtitles(), std::vector<std::string>{"STARTING IN 3 SECONDS"});
    // The first tick takes a full second from the resume, not the half second it waits after an
    // undisturbed show.
    EXPECT_NEAR(shown[0].at - resumed, 1.0, 1.5 * STEP);
}

} // namespace
} // namespace glimmet
