// The one event record of the game's bus: a type and a params record whose "method" names the action.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace glimmet {

// Copies share nothing in C++ by default; listeners receive the event by reference, so every
// listener of one dispatch sees (and may change) the same params record.
struct CustomEvent {
    std::string type;
    nlohmann::json params = nlohmann::json::object();
    bool bubbles = false;
    bool cancelable = false;

    std::string method() const { return params.is_object() ? params.value("method", std::string()) : std::string(); }
    std::string toString() const;
};

} // namespace glimmet
