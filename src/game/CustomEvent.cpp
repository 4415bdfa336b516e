// Text form of the bus event, for the debug console, and the typed word of a submit.
#include "game/CustomEvent.hpp"

#include "game/Events.hpp"
#include "game/SubmitEvent.hpp"

namespace glimmet {

const core::SubmitResult* CustomEvent::submitted() const
{
    if (word)
        return word;
    if (!readWord && method() == events::method::SUBMIT && (type == events::WORD || type == events::SCORE))
        readWord = std::make_shared<const core::SubmitResult>(SubmitEvent::read(type, params));
    return readWord.get();
}

std::string CustomEvent::toString() const
{
    return "[CustomEvent params=" + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false")
        + " cancelable=" + (cancelable ? "true" : "false") + "]";
}

} // namespace glimmet
