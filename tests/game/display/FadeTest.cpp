// Tests of the shared alpha tweens: where a fade starts, where it ends, and what a late one does.
#include "game/display/Fade.hpp"

#include "engine/display/Container.hpp"
#include "game/Services.hpp"

#include <gtest/gtest.h>

using glimmet::Fade;
using glimmet::engine::Container;

namespace {

class FadeTest : public ::testing::Test {
protected:
    std::shared_ptr<Container> m_part = std::make_shared<Container>();
};

} // namespace

TEST_F(FadeTest, FadeInStartsFromNothingUnlessItWouldHaveEndedAlready)
{
    // What decides is whether time plus delay is above zero. With 1.0 and -0.5, half a second
    // remains and a tween is made; with 1.0 and -1.0 nothing remains, so the target alpha is set
    // at once and no tween is returned.
    const struct {
        double time;
        double delay;
        float alphaAtOnce;
        bool tweens;
    } cases[] = {
        {1.0, 0.5, 0.0f, true},
        {1.0, 0.0, 0.0f, true},
        {1.0, -0.5, 0.0f, true},
        {1.0, -1.0, 0.8f, false},
        {0.0, 0.0, 0.8f, false},
        {-1.0, -2.0, 0.8f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << " delay " << c.delay);
        // The juggler is shared, so tweens from the case before are dropped before they can touch
        // the part again.
        glimmet::services().juggler.clear();
        // A starting value that is neither 0 nor 0.8, so that both outcomes show as a change.
        m_part->setAlpha(0.3f);
        const auto tween = Fade::in(m_part, c.time, c.delay, 0.8f);
        EXPECT_EQ(tween != nullptr, c.tweens);
        EXPECT_FLOAT_EQ(m_part->alpha(), c.alphaAtOnce);
        // Longer than the slowest case, which needs 0.5 of delay and 1.0 of fading.
        glimmet::services().juggler.advanceTime(2.0);
        EXPECT_FLOAT_EQ(m_part->alpha(), 0.8f);
    }
}

TEST_F(FadeTest, FadeToWaitsForItsDelayAndEndsOnItsTarget)
{
    m_part->setAlpha(1);
    Fade::to(m_part, 0.25f, 1.0, 0.5, glimmet::engine::Transitions::LINEAR);
    glimmet::services().juggler.advanceTime(0.5);
    EXPECT_FLOAT_EQ(m_part->alpha(), 1.0f);
    glimmet::services().juggler.advanceTime(0.5);
    // Half of the one second fade has passed after the delay: 1 - 0.75 * 0.5 = 0.625.
    EXPECT_FLOAT_EQ(m_part->alpha(), 0.625f);
    glimmet::services().juggler.advanceTime(0.5);
    EXPECT_FLOAT_EQ(m_part->alpha(), 0.25f);
}

TEST_F(FadeTest, RetargetStopsTheEarlierFadeFromFightingOverTheAlpha)
{
    m_part->setAlpha(0);
    Fade::to(m_part, 1.0f, 2.0);
    glimmet::services().juggler.advanceTime(0.5);
    Fade::retarget(m_part, 0.0f, 0.5);
    glimmet::services().juggler.advanceTime(0.5);
    // The clock now stands at 2.0, where the first fade would have reached 1. The alpha staying at
    // 0 shows that it was removed and not merely overtaken.
    glimmet::services().juggler.advanceTime(1.0);
    EXPECT_FLOAT_EQ(m_part->alpha(), 0.0f);
}

TEST_F(FadeTest, NoPartMakesNoTween)
{
    EXPECT_EQ(Fade::in(nullptr, 1.0), nullptr);
    EXPECT_EQ(Fade::to(nullptr, 1.0f, 1.0), nullptr);
    EXPECT_EQ(Fade::retarget(nullptr, 1.0f, 1.0), nullptr);
    // A missing part leaves nothing behind in the shared juggler either.
    EXPECT_EQ(glimmet::services().juggler.size(), 0u);
}
