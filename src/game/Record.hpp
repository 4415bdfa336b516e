// Tolerant reads of plain records: a missing key or a value of another type gives the fallback,
// so a malformed configuration or store never throws out of a reader.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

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

    static int integer(const nlohmann::json& record, const std::string& key, int fallback = 0)
    {
        return static_cast<int>(number(record, key, fallback));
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

    static bool has(const nlohmann::json& record, const std::string& key)
    {
        return record.is_object() && record.contains(key) && !record[key].is_null();
    }
};

} // namespace glimmet
