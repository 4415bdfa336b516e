// Easing formulas, matching Starling's where it has them and Penner's for the rest.
#include "engine/animation/Transitions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace glimmet::engine {

namespace {

// Turns linear progress into eased progress, and curve names into Transition values and back. Most
// curves are written as an ease-in formula, and the ease-out is its mirror image, 1 - in(1 - r);
// Bounce is written as an ease-out and mirrored the other way. The combined modes squeeze two of
// these into half the range each. Both name directions read the same two tables, and both depend
// on the order of the entries.
struct CurveName {
    Ease ease;
    std::string_view name;
};

// Starling's bare "easeIn" family is cubic, so Cubic has the empty suffix before its own name.
constexpr std::array<CurveName, 12> CURVES{{
    {Ease::Cubic, ""},
    {Ease::Quad, "Quad"},
    {Ease::Cubic, "Cubic"},
    {Ease::Quart, "Quart"},
    {Ease::Quint, "Quint"},
    {Ease::Strong, "Strong"},
    {Ease::Sine, "Sine"},
    {Ease::Circ, "Circ"},
    {Ease::Back, "Back"},
    {Ease::Bounce, "Bounce"},
    {Ease::Elastic, "Elastic"},
    {Ease::Linear, "Linear"},
}};

struct ModeName {
    EaseMode mode;
    std::string_view name;
};

// Longer prefixes first, so "easeInOut" is not read as "easeIn" followed by "Out".
constexpr std::array<ModeName, 4> MODES{{
    {EaseMode::InOut, "easeInOut"},
    {EaseMode::OutIn, "easeOutIn"},
    {EaseMode::In, "easeIn"},
    {EaseMode::Out, "easeOut"},
}};

double easeInBounceless(Ease ease, double r)
{
    switch (ease) {
    case Ease::Linear: return r;
    case Ease::Quad: return r * r;
    case Ease::Cubic: return r * r * r;
    case Ease::Quart: return r * r * r * r;
    case Ease::Quint:
    case Ease::Strong: return r * r * r * r * r;
    case Ease::Sine: return 1.0 - std::cos(r * std::numbers::pi / 2.0);
    // An r above 1 would otherwise give the root a negative argument and a NaN result.
    case Ease::Circ: return 1.0 - std::sqrt(std::max(0.0, 1.0 - r * r));
    case Ease::Back: {
        constexpr double s = 1.70158;
        return r * r * ((s + 1.0) * r - s);
    }
    case Ease::Elastic: {
        // At r = 0 the formula gives about -0.0005 and not 0, so the ends are returned as they
        // are.
        if (r == 0.0 || r == 1.0)
            return r;
        constexpr double p = 0.3;
        constexpr double s = p / 4.0;
        const double inv = r - 1.0;
        return -std::pow(2.0, 10.0 * inv) * std::sin((inv - s) * 2.0 * std::numbers::pi / p);
    }
    // easeIn and easeOut handle Bounce before they would call this.
    case Ease::Bounce: break;
    }
    return r;
}

double easeOutBounce(double r)
{
    // Four parabolas that meet at the value 1, at r = 1/2.75, 2/2.75 and 2.5/2.75. Between them
    // the curve dips less each time: to 0.75 at 1.5/2.75, then to 0.9375 at 2.25/2.75.
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (r < 1.0 / p)
        return s * r * r;
    if (r < 2.0 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}

double easeIn(Ease ease, double r)
{
    if (ease == Ease::Bounce)
        return 1.0 - easeOutBounce(1.0 - r);
    return easeInBounceless(ease, r);
}

double easeOut(Ease ease, double r)
{
    if (ease == Ease::Bounce)
        return easeOutBounce(r);
    return 1.0 - easeInBounceless(ease, 1.0 - r);
}

} // namespace

double Transitions::apply(Transition transition, double ratio)
{
    const Ease ease = transition.ease;
    switch (transition.mode) {
    case EaseMode::In: return easeIn(ease, ratio);
    case EaseMode::Out: return easeOut(ease, ratio);
    case EaseMode::InOut:
        // With Quad, a ratio of 0.25 gives 0.5 * 0.25 = 0.125, and 0.75 gives 0.5 * 0.75 + 0.5 =
        // 0.875.
        return ratio < 0.5 ? 0.5 * easeIn(ease, ratio * 2.0) : 0.5 * easeOut(ease, (ratio - 0.5) * 2.0) + 0.5;
    case EaseMode::OutIn:
        return ratio < 0.5 ? 0.5 * easeOut(ease, ratio * 2.0) : 0.5 * easeIn(ease, (ratio - 0.5) * 2.0) + 0.5;
    }
    return ratio;
}

std::optional<Transition> Transitions::byName(std::string_view name)
{
    if (name == "linear")
        return LINEAR;
    for (const auto& mode : MODES) {
        if (!name.starts_with(mode.name))
            continue;
        const std::string_view curve = name.substr(mode.name.size());
        for (const auto& entry : CURVES)
            if (entry.name == curve)
                return Transition{entry.ease, mode.mode};
        // The first prefix that fits decides. A shorter one could not help: "easeIn" would leave a
        // rest that starts with "Out", which no curve does.
        return std::nullopt;
    }
    return std::nullopt;
}

std::string Transitions::name(Transition transition)
{
    // The mode makes no difference to a straight line, so it is lost here: byName("linear") gives
    // mode In.
    if (transition.ease == Ease::Linear)
        return "linear";
    std::string text;
    for (const auto& mode : MODES)
        if (mode.mode == transition.mode)
            text = mode.name;
    // Skips the empty name at index 0, so Cubic is written in full, as in "easeInCubic".
    for (std::size_t i = 1; i < CURVES.size(); ++i)
        if (CURVES[i].ease == transition.ease)
            return text + std::string(CURVES[i].name);
    return text;
}

} // namespace glimmet::engine
