// Easing curves: end points of every curve and mode, names both ways, shapes that differ.
#include "engine/animation/Transitions.hpp"

#include <gtest/gtest.h>

namespace glimmet::engine {
namespace {

// Checks the easing functions as plain maths: a curve and a mode make a Transition, which is
// applied to a progress from 0 to 1 or turned into a name and back. Two tests loop over these
// tables, so a curve or mode that is not listed here goes unchecked by them.
constexpr Ease EASES[] = {Ease::Linear, Ease::Quad, Ease::Cubic, Ease::Quart, Ease::Quint, Ease::Strong,
                          Ease::Sine,   Ease::Circ, Ease::Back,  Ease::Bounce, Ease::Elastic};
constexpr EaseMode MODES[] = {EaseMode::In, EaseMode::Out, EaseMode::InOut, EaseMode::OutIn};

TEST(TransitionsTest, EveryCurveStartsAtZeroAndEndsAtOne)
{
    for (Ease ease : EASES)
        for (EaseMode mode : MODES) {
            const Transition t{ease, mode};
            SCOPED_TRACE(Transitions::name(t));
            EXPECT_NEAR(Transitions::apply(t, 0.0), 0.0, 1e-9);
            EXPECT_NEAR(Transitions::apply(t, 1.0), 1.0, 1e-9);
            // These modes join two half-curves at the midpoint, so every curve passes through 0.5
            // there. In and Out alone have no such common middle.
            if (mode == EaseMode::InOut || mode == EaseMode::OutIn) {
                EXPECT_NEAR(Transitions::apply(t, 0.5), 0.5, 1e-9);
            }
        }
}

TEST(TransitionsTest, NamesResolve)
{
    struct Case {
        const char* name;
        Transition expected;
    };
    // A name without a curve means Cubic, and "linear" resolves with the In mode.
    const Case cases[] = {
        {"linear", {Ease::Linear, EaseMode::In}},
        {"easeIn", {Ease::Cubic, EaseMode::In}},
        {"easeInOut", {Ease::Cubic, EaseMode::InOut}},
        {"easeOutIn", {Ease::Cubic, EaseMode::OutIn}},
        {"easeInBack", {Ease::Back, EaseMode::In}},
        {"easeOutBounce", {Ease::Bounce, EaseMode::Out}},
        {"easeInOutQuad", {Ease::Quad, EaseMode::InOut}},
        {"easeInOutCirc", {Ease::Circ, EaseMode::InOut}},
        {"easeOutStrong", {Ease::Strong, EaseMode::Out}},
        {"easeOutInElastic", {Ease::Elastic, EaseMode::OutIn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Transitions::byName(c.name);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.expected);
    }
    // In turn: empty, no mode, an unknown curve, a wrong capital, and a trailing letter after a
    // valid name.
    for (const char* bad : {"", "ease", "easeInOutWobble", "EaseIn", "easeInQuadX"})
        EXPECT_FALSE(Transitions::byName(bad).has_value()) << bad;
    for (Ease ease : EASES)
        for (EaseMode mode : MODES) {
            const Transition t{ease, mode};
            const auto back = Transitions::byName(Transitions::name(t));
            ASSERT_TRUE(back.has_value()) << Transitions::name(t);
            // Comparing values instead of the pairs allows modes that draw the same line, as those
            // of Linear do, to share one name.
            EXPECT_DOUBLE_EQ(Transitions::apply(*back, 0.3), Transitions::apply(t, 0.3)) << Transitions::name(t);
        }
}

TEST(TransitionsTest, ShapesAtTheMiddle)
{
    // In squares the progress, 0.5 * 0.5 = 0.25; Out is its mirror, 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(Transitions::apply({Ease::Quad, EaseMode::In}, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(Transitions::apply({Ease::Quad, EaseMode::Out}, 0.5), 0.75);
    EXPECT_LT(Transitions::apply({Ease::Back, EaseMode::In}, 0.2), 0.0) << "back pulls back first";
    EXPECT_GT(Transitions::apply({Ease::Elastic, EaseMode::Out}, 0.1), 1.0) << "elastic overshoots";
    // The bounce first touches the end value here: 7.5625 / (2.75 * 2.75) = 1.
    EXPECT_NEAR(Transitions::apply({Ease::Bounce, EaseMode::Out}, 1.0 / 2.75), 1.0, 1e-9);
}

} // namespace
} // namespace glimmet::engine
