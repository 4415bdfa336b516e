// Writing the service's log lines to stderr.
#include "server/ServerLog.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace glimmet::server {

// Stamps a line with the UTC time and prints it to stderr under one process-wide lock.
void ServerLog::write(std::string_view level, std::string_view text)
{
    static std::mutex mutex;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(mutex);
    // The explicit lengths are needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s %.*s %.*s\n", stamp, static_cast<int>(level.size()), level.data(), static_cast<int>(text.size()), text.data());
}

} // namespace glimmet::server
