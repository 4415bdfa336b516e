// Fallback destination for engine warnings.
#include "engine/platform/LogSink.hpp"

#include "engine/log/Log.hpp"

namespace glimmet::engine {

void logWarning(std::string_view message)
{
    Log::warning(message);
}

void warn(const LogSink& sink, std::string_view message)
{
    sink ? sink(message) : logWarning(message);
}

} // namespace glimmet::engine
