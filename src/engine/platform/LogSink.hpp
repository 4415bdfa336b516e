// Where engine services send their warnings; a service given no sink writes them to the log.
#pragma once

#include <functional>
#include <string_view>

namespace glimmet::engine {

using LogSink = std::function<void(std::string_view message)>;

// Used when a service was given no sink, so that a warning is never lost silently.
void logWarning(std::string_view message);
// The warning to the sink, or to the log when there is none.
void warn(const LogSink& sink, std::string_view message);

} // namespace glimmet::engine
