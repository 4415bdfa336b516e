// Star thresholds and ratings of story levels.
#include "core/StarRating.hpp"

#include "core/GoalCheck.hpp"

#include <cmath>
#include <algorithm>

namespace glimmet::core {

namespace {

long long toWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double LIMIT = 9.0e18;
    if (value >= LIMIT)
        return static_cast<long long>(LIMIT);
    if (value <= -LIMIT)
        return -static_cast<long long>(LIMIT);
    return static_cast<long long>(value);
}

// Halves up. Factors such as 1.1 are not exact in binary, so a product meant to sit on a half can
// land a hair below it; the small allowance keeps such a half rounding up as written.
double roundTo(double value, double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return std::floor(value + 0.5 + 1e-9);
    return std::floor(value / step + 0.5 + 1e-9) * step;
}

} // namespace

std::vector<long long> StarRating::thresholds(double pointsGoal, const std::vector<double>& factors, double round,
    double maxIncrement)
{
    std::vector<long long> result;
    for (const double factor : factors) {
        long long t = toWhole(roundTo(pointsGoal * factor, round));
        if (!result.empty() && std::isfinite(maxIncrement)) {
            const long long cap = toWhole(static_cast<double>(result.back()) + maxIncrement);
            t = std::min(t, cap);
        }
        result.push_back(t);
    }
    return result;
}

int StarRating::starGlyph(const std::vector<long long>& thresholds, long long score)
{
    int reached = 0;
    for (const long long t : thresholds)
        if (score >= t)
            ++reached;
    return 42 + reached;
}

bool StarRating::passes(const json& level, long long bestScore)
{
    if (!level.is_object())
        return false;
    const auto goals = level.find("goals");
    if (goals == level.end() || !goals->is_array())
        return true;
    // The same test as a points goal at the end of a game, so a level passes exactly when its goals said so.
    const json stats = {{"score", bestScore}};
    for (const auto& goal : *goals)
        if (goal.is_object() && goal.value("type", json()) == "points" && !GoalCheck::check(goal, stats, ""))
            return false;
    return true;
}

} // namespace glimmet::core
