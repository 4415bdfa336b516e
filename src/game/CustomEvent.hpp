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

    // "" when the params hold no method text, so a malformed event cannot throw out of a listener.
    std::string method() const
    {
        if (!params.is_object())
            return {};
        auto found = params.find("method");
        return found != params.end() && found->is_string() ? found->get<std::string>() : std::string();
    }
    std::string toString() const;
};

} // namespace glimmet
