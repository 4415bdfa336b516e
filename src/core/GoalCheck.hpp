// Whether a level's goal is met by the statistics of a finished game.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace glimmet::core {

class GoalCheck {
public:
    using json = nlohmann::json;

    // stats = {score, wordlist: [{word, colours, positions: [{x, y}]}], "word-ln-N": count}.
    // "{username}" in the goal's texts stands for firstName.
    static bool check(const json& goal, const json& stats, const std::string& firstName);
};

} // namespace glimmet::core
