// Fallback destination for engine warnings.
#include "engine/platform/LogSink.hpp"

#include "engine/log/Log.hpp"

namespace glimmet::engine {

void logWarning(std::string_view message)
{
    Log::warning(message);
}

} // namespace glimmet::engine
