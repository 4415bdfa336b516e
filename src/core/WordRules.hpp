// The rules of a rules record that judge and value every word, read once: a record never changes
// during a game, and every word would otherwise look them up by name.
#pragma once

#include <nlohmann/json.hpp>

namespace glimmet::core {

struct WordRules {
    // As LevelConfig reads them: a switch is on for true or 1, a missing number is 0.
    static WordRules read(const nlohmann::json& levelConfig);

    bool diagonals = false;
    double minWordLength = 0;
    double maxWordLength = 0;
    bool wordRepeat = false;
    bool wordMultiply = false;
    double minWordMultiplyLength = 0;
    bool multipliers = false;
    bool bonusFlush = false;
    double minFlushLength = 0;
    bool bonusKeyword = false;
};

} // namespace glimmet::core
