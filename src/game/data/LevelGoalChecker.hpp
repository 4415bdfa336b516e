// The statistics of a finished story game, checked against one goal of its challenge at a time.
#pragma once

#include <nlohmann/json.hpp>

namespace glimmet {

class LevelGoalChecker {
public:
    // {score, wordlist: [{word, colours, positions}], "word-ln-N": count}, as the game page builds it.
    void setGoalStats(nlohmann::json stats);
    const nlohmann::json& goalStats() const { return m_stats; }

    // "{username}" in the goal stands for the current player's first name.
    bool goalCheck(const nlohmann::json& goal) const;

private:
    nlohmann::json m_stats = nlohmann::json::object();
};

} // namespace glimmet
