// The per-player limit on writes (opening and saving entries), counted in fixed windows per instance.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace glimmet::server {

class WriteLimit {
public:
    // writes per windowSeconds; writes < 1 allows none.
    WriteLimit(int writes, long long windowSeconds);

    // 0 when the player may write at now (the write is counted); else the whole seconds until it may.
    long long take(const std::string& player, long long now);

private:
    struct Window {
        long long start = 0;
        int count = 0;
    };

    int m_writes;
    long long m_windowSeconds;
    std::mutex m_mutex;
    std::unordered_map<std::string, Window> m_windows;
};

} // namespace glimmet::server
