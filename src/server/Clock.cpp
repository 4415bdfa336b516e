// The system clock in whole seconds.
#include "server/Clock.hpp"

#include <chrono>

namespace glimmet::server {

long long SystemClock::now() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace glimmet::server
