// Fallback destination for engine warnings.
#include "engine/platform/LogSink.hpp"

#include <cstdio>

namespace glimmet::engine {

void logToStderr(std::string_view message)
{
    std::fprintf(stderr, "glimmet: %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace glimmet::engine
