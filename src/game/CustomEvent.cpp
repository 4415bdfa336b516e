// Text form of the bus event, for the debug console.
#include "game/CustomEvent.hpp"

namespace glimmet {

std::string CustomEvent::toString() const
{
    return "[CustomEvent params=" + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + " type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false")
        + " cancelable=" + (cancelable ? "true" : "false") + "]";
}

} // namespace glimmet
