// Star thresholds of a level and the star glyph a score earns.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace glimmet::core {

class StarRating {
public:
    using json = nlohmann::json;

    // One threshold per factor: pointsGoal × factor rounded (halves up) to a multiple of `round`,
    // each no more than maxIncrement above the one before.
    static std::vector<long long> thresholds(double pointsGoal, const std::vector<double>& factors, double round,
        double maxIncrement);
    // 42 ("star0") plus the number of thresholds the score reaches.
    static int starGlyph(const std::vector<long long>& thresholds, long long score);
    // True when the best score reaches the value of every "points" goal of the level.
    static bool passes(const json& level, long long bestScore);
};

} // namespace glimmet::core
