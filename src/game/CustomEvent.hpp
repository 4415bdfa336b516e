// The one event record of the game's bus: a type and a params record whose "method" names the action.
#pragma once

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

namespace glimmet::core {
struct SubmitResult;
}

namespace glimmet {

// Copies share nothing in C++ by default; listeners receive the event by reference, so every
// listener of one dispatch sees (and may change) the same params record.
struct CustomEvent {
    std::string type;
    nlohmann::json params = nlohmann::json::object();
    bool bubbles = false;
    bool cancelable = false;
    // The played word of a word or score event's "submit" as the grid gives it: its params are then
    // made only for those who read them (SubmitEvent), and a listener reads it through submitted().
    const core::SubmitResult* word = nullptr;
    // The word read from the params of a "submit" staged as a bare record, once asked for.
    mutable std::shared_ptr<const core::SubmitResult> readWord = nullptr;

    // "" when the params hold no method text, so a malformed event cannot throw out of a listener.
    std::string method() const
    {
        if (!params.is_object())
            return {};
        auto found = params.find("method");
        return found != params.end() && found->is_string() ? found->get<std::string>() : std::string();
    }
    // The played word of a word or score event's "submit", typed; null for any other event.
    const core::SubmitResult* submitted() const;
    std::string toString() const;
};

} // namespace glimmet
