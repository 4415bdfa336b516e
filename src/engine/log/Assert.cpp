// The report of a failed GLIMMET_ASSERT: to the log (so to stderr and the log file), then abort.
#include "engine/log/Assert.hpp"

#include "engine/log/Log.hpp"

#include <cstdlib>
#include <string>

namespace glimmet::engine {

void assertionFailed(std::string_view condition, std::string_view message, std::string_view file, int line,
                     std::string_view function)
{
    Log::error("this is a bug in the game: " + std::string(message) + " (" + std::string(condition) + " failed at "
               + std::string(file) + ":" + std::to_string(line) + ", in " + std::string(function) + ")");
    std::abort();
}

} // namespace glimmet::engine
