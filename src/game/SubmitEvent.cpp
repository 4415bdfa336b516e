// The word and score events of a played word, typed for the game's listeners and as records for the rest.
#include "game/SubmitEvent.hpp"

#include "game/Events.hpp"
#include "game/Helper.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"

namespace glimmet {

// Sends a played word's result over the bus in up to two forms: a pointer to the typed result, and
// a JSON record that params builds only when a dispatch observer or a subscriber reading params is
// there. read goes the other way and rebuilds a result from such a record. The event borrows the
// result, so its pointer holds only as long as the caller's object.
void SubmitEvent::stage(const std::string& type, const core::SubmitResult& result)
{
    CustomEvent event {.type = type};
    event.word = &result;
    const auto& current = services();
    if (!current.dispatchObservers.empty() || current.bus.readsParams(type))
        event.params = params(type, result);
    Helper::dispatch(event);
}

nlohmann::json SubmitEvent::params(const std::string& type, const core::SubmitResult& result)
{
    // Built key by key and moved along: nested initialiser lists copy every value.
    nlohmann::json params = nlohmann::json::object();
    params["method"] = events::method::SUBMIT;
    if (type == events::WORD) {
        auto& info = params["info"] = result.record();
        info["value"] = 0;
    } else {
        params["value"] = result.score.value;
        params["word"] = result.word;
        params["multipliers"] = result.multipliers;
        params["colours"] = result.colours;
        params["flush"] = result.score.flush;
    }
    params["id"] = result.id;
    return params;
}

core::SubmitResult SubmitEvent::read(const std::string& type, const nlohmann::json& params)
{
    static const nlohmann::json none = nlohmann::json::object();
    // Params that are no object give end() here, which the next line turns into the empty record,
    // so each read below falls back to its default.
    const auto info = params.is_object() ? params.find("info") : params.end();
    const nlohmann::json& fields = type == events::WORD ? (info != params.end() ? *info : none) : params;
    core::SubmitResult word;
    word.reason = Record::text(fields, "error");
    // A true "result" wins whatever the error says; without it, "spelling" gives Misspelt and any
    // other error, or none, gives Refused.
    word.verdict = Record::isTrue(fields, "result") ? core::SubmitResult::Verdict::Accepted
        : word.reason == "spelling"                ? core::SubmitResult::Verdict::Misspelt
                                                   : core::SubmitResult::Verdict::Refused;
    word.word = Record::text(fields, "word");
    word.colours = Record::integers(fields, "colours");
    word.multipliers = Record::integers(fields, "multipliers");
    word.score.value = Record::integer(fields, "value");
    word.score.flush = Record::isTrue(fields, "flush");
    word.entry.word = word.word;
    // Read from params, not fields: the word event keeps its id beside "info".
    word.id = Record::integer(params, "id", -1);
    return word;
}

} // namespace glimmet
