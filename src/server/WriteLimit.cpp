// Counting each player's writes per window.
#include "server/WriteLimit.hpp"

#include <algorithm>

namespace glimmet::server {

namespace {

// Past this many players the windows that have ended are dropped, so the table stays small.
constexpr std::size_t SWEEP_SIZE = 4096;

} // namespace

WriteLimit::WriteLimit(int writes, long long windowSeconds)
    : m_writes(writes)
    , m_windowSeconds(std::max(1LL, windowSeconds))
{
}

long long WriteLimit::take(const std::string& player, long long now)
{
    std::lock_guard lock(m_mutex);
    if (m_windows.size() >= SWEEP_SIZE)
        std::erase_if(m_windows, [&](const auto& item) { return now >= item.second.start + m_windowSeconds; });
    Window& window = m_windows[player];
    // A clock set back also starts a new window rather than one that never ends.
    if (now >= window.start + m_windowSeconds || now < window.start)
        window = {now, 0};
    if (window.count >= m_writes)
        return std::max(1LL, window.start + m_windowSeconds - now);
    ++window.count;
    return 0;
}

} // namespace glimmet::server
