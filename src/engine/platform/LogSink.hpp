// Where engine services send their warnings; the game routes them to its debug console.
#pragma once

#include <functional>
#include <string_view>

namespace glimmet::engine {

using LogSink = std::function<void(std::string_view message)>;

// Used when a service was given no sink, so that a warning is never lost silently.
void logToStderr(std::string_view message);

} // namespace glimmet::engine
