// Tolerant reads of plain records: a missing key or a value of another type gives the fallback,
// so a malformed configuration or store never throws out of a reader.
#pragma once

#include <nlohmann/json.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace glimmet {

class Record {
public:
    static double number(const nlohmann::json& record, const std::string& key, double fallback = 0)
    {
        if (!record.is_object())
            return fallback;
        auto found = record.find(key);
        return found != record.end() && found->is_number() ? found->get<double>() : fallback;
    }

    static float real(const nlohmann::json& record, const std::string& key, float fallback = 0)
    {
        return static_cast<float>(number(record, key, fallback));
    }

    // Saturated at the ends of int: converting a double beyond them (1e300) would be undefined.
    // NaN gives the fallback. A caller that knows a sane range checks it on the result.
    static int integer(const nlohmann::json& record, const std::string& key, int fallback = 0)
    {
        const double value = number(record, key, fallback);
        if (std::isnan(value))
            return fallback;
        if (value >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (value <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }

    // A list of whole numbers: an entry that is no number reads 0, and anything but a list is an empty one.
    static std::vector<int> integers(const nlohmann::json& record, const std::string& key)
    {
        std::vector<int> values;
        if (!record.is_object())
            return values;
        auto found = record.find(key);
        if (found == record.end() || !found->is_array())
            return values;
        values.reserve(found->size());
        for (const auto& entry : *found)
            values.push_back(entry.is_number() ? entry.get<int>() : 0);
        return values;
    }

    static std::string text(const nlohmann::json& record, const std::string& key, const std::string& fallback = "")
    {
        if (!record.is_object())
            return fallback;
        auto found = record.find(key);
        return found != record.end() && found->is_string() ? found->get<std::string>() : fallback;
    }

    // Exactly true: the flags the display items test with "is exactly true".
    static bool isTrue(const nlohmann::json& record, const std::string& key)
    {
        if (!record.is_object())
            return false;
        auto found = record.find(key);
        return found != record.end() && found->is_boolean() && found->get<bool>();
    }

    // A value as the player reads it: a text as it is; nothing for null or a number that is not
    // finite; a number as the shortest decimal that reads back the same, so 3.0 shows as "3" and
    // never in exponent form; lists, records and flags as JSON (broken UTF-8 replaced, not thrown).
    static std::string asText(const nlohmann::json& value)
    {
        if (value.is_string())
            return value.get<std::string>();
        if (value.is_null())
            return {};
        if (value.is_number_integer())
            return value.dump();
        if (value.is_number_float())
            return numberText(value.get<double>());
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    static std::string numberText(double number)
    {
        if (!std::isfinite(number))
            return {};
        // Also -0, which would otherwise show its sign.
        if (number == 0)
            return "0";
        // Room for the longest fixed form of a double (a denormal's 300-odd places).
        char buffer[400];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }

    static bool has(const nlohmann::json& record, const std::string& key)
    {
        return record.is_object() && record.contains(key) && !record[key].is_null();
    }

    // The record (an empty one when it is not an object) with each key it lacks or holds as null
    // taken from defaults.
    static nlohmann::json withDefaults(nlohmann::json record, const nlohmann::json& defaults)
    {
        if (!record.is_object())
            record = nlohmann::json::object();
        if (defaults.is_object())
            for (const auto& [key, value] : defaults.items())
                if (!has(record, key))
                    record[key] = value;
        return record;
    }
};

} // namespace glimmet
