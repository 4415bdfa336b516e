// Reading a word's rules from the rules record.
#include "core/WordRules.hpp"

#include "core/LevelConfig.hpp"

namespace glimmet::core {

// Copies the switches and numbers of a rules record into plain fields, so that code judging words,
// such as WordCheck, needs no JSON lookups. Values are taken as LevelConfig returns them, without
// checking them against each other.
WordRules WordRules::read(const nlohmann::json& levelConfig)
{
    WordRules rules;
    rules.diagonals = LevelConfig::isOn(levelConfig, "diagonals");
    rules.minWordLength = LevelConfig::number(levelConfig, "minWordLength");
    // A missing maximum reads as 0, and WordCheck then refuses a word of one tile or more.
    rules.maxWordLength = LevelConfig::number(levelConfig, "maxWordLength");
    rules.wordRepeat = LevelConfig::isOn(levelConfig, "wordRepeat");
    rules.wordMultiply = LevelConfig::isOn(levelConfig, "wordMultiply");
    rules.minWordMultiplyLength = LevelConfig::number(levelConfig, "minWordMultiplyLength");
    rules.multipliers = LevelConfig::isOn(levelConfig, "multipliers");
    rules.bonusFlush = LevelConfig::isOn(levelConfig, "bonusFlush");
    rules.minFlushLength = LevelConfig::number(levelConfig, "minFlushLength");
    rules.bonusKeyword = LevelConfig::isOn(levelConfig, "bonusKeyword");
    return rules;
}

} // namespace glimmet::core
