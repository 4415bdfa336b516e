// Reading rules records and completing them from the configured defaults.
#include "core/LevelConfig.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace glimmet::core {

namespace {

constexpr std::array<const char*, 6> SWITCHES = {
    "diagonals", "multipliers", "wordMultiply", "wordRepeat", "bonusKeyword", "bonusFlush",
};
constexpr std::array<const char*, 5> NUMBERS = {
    "minWordLength", "maxWordLength", "minWordMultiplyLength", "minFlushLength", "time",
};
constexpr int DEFAULT_COLOURS = 5;

// A configured switch is off when missing, empty or 0, and on for any other number or text.
bool settingOn(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string())
        return !value.get_ref<const std::string&>().empty();
    return false;
}

// The content reader already turns numeric texts into numbers; a text is still read here so that a
// caller handing raw texts gets the same record. Anything else reads as 0.
double settingNumber(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const std::string_view text = value.get_ref<const std::string&>();
        double number = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(number))
            return number;
    }
    return 0;
}

nlohmann::json asNumber(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 9.0e15)
        return static_cast<long long>(value);
    return value;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A params value: a number when its whole text is one, else the text itself.
nlohmann::json paramValue(std::string_view text)
{
    double number = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(number))
        return asNumber(number);
    return std::string(text);
}

} // namespace

bool LevelConfig::isOn(const json& config, std::string_view rule)
{
    if (!config.is_object())
        return false;
    const auto it = config.find(rule);
    if (it == config.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    // Only 1 counts: a rules record that holds 2 or 0.5 for a switch is not saying "on".
    if (it->is_number())
        return it->get<double>() == 1;
    return false;
}

double LevelConfig::number(const json& config, std::string_view rule, double fallback)
{
    if (!config.is_object())
        return fallback;
    const auto it = config.find(rule);
    if (it == config.end())
        return fallback;
    if (it->is_boolean())
        return it->get<bool>() ? 1 : 0;
    if (it->is_number()) {
        const double value = it->get<double>();
        return std::isfinite(value) ? value : fallback;
    }
    return fallback;
}

LevelConfig::json LevelConfig::defaults(const std::function<json(const std::string&)>& setting)
{
    json record = json::object();
    for (const char* rule : SWITCHES)
        record[rule] = settingOn(setting(std::string("default-setting-") + rule));
    for (const char* rule : NUMBERS)
        record[rule] = asNumber(settingNumber(setting(std::string("default-setting-") + rule)));
    record["stars"] = json::array({1, 100, 250});
    record["colours"] = DEFAULT_COLOURS;
    return record;
}

LevelConfig::json LevelConfig::complete(json record, const json& defaults)
{
    if (!record.is_object())
        record = json::object();
    if (!defaults.is_object())
        return record;
    for (const auto& [rule, value] : defaults.items())
        if (!record.contains(rule))
            record[rule] = value;
    return record;
}

LevelConfig::json LevelConfig::fromParams(const json& defaults, std::string_view params, double time)
{
    json record = defaults.is_object() ? defaults : json::object();
    while (!params.empty()) {
        const auto comma = params.find(',');
        const std::string_view item = params.substr(0, comma);
        params = comma == std::string_view::npos ? std::string_view {} : params.substr(comma + 1);
        const auto colon = item.find(':');
        // An item without a value says nothing: it must not turn a rule into an empty text.
        if (colon == std::string_view::npos)
            continue;
        const std::string key(trimmed(item.substr(0, colon)));
        std::string_view value = item.substr(colon + 1);
        value = trimmed(value.substr(0, value.find(':')));
        if (record.contains(key))
            record[key] = paramValue(value);
    }
    record["time"] = asNumber(std::isfinite(time) ? time : 0);
    return record;
}

} // namespace glimmet::core
