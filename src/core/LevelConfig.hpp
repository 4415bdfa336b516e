// The rules record `levelConfig`: reading its switches and numbers, and filling in the defaults.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace glimmet::core {

class LevelConfig {
public:
    using json = nlohmann::json;

    // true or 1 switches a rule on; anything else (absent, false, 0, 2, text) is off. Rules are read for
    // every word and tile, so their names are looked up as they stand, without a string made of them.
    static bool isOn(const json& config, std::string_view rule);
    // The rule as a number (a boolean counts as 0/1); fallback when absent or not a number.
    static double number(const json& config, std::string_view rule, double fallback = 0);
    // The defaults record, built from the "default-setting-*" settings that `setting` looks up.
    static json defaults(const std::function<json(const std::string&)>& setting);
    // The record with every default rule it lacks added; its own rules are kept.
    static json complete(json record, const json& defaults);
    // The rules of a tournament: the defaults with the rules that "params" (a comma list of
    // key:value items) names, a value that reads as a number kept as one, else as its text.
    // Keys that are not default rules are ignored; "time" is always the tournament's own.
    static json fromParams(const json& defaults, std::string_view params, double time);
};

} // namespace glimmet::core
