// The word and score events of a played word. Their listeners in the game read the typed result;
// the params records, which the trace, the tests and any other listener read, are made only when
// one of those is there to read them.
#pragma once

#include "core/GameSession.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace glimmet {

class SubmitEvent {
public:
    // type is events::WORD or events::SCORE.
    static void stage(const std::string& type, const core::SubmitResult& result);
    // The word event's params: {method, info (the word record, value 0: listeners learn the value
    // from the score event that follows, as they always have), id}; the score event's: {method,
    // value, word, multipliers, colours, flush, id}.
    static nlohmann::json params(const std::string& type, const core::SubmitResult& result);
    // The word that a submit staged as a bare record describes, as far as its params tell.
    static core::SubmitResult read(const std::string& type, const nlohmann::json& params);
};

} // namespace glimmet
