// The game's log: errors and warnings reach stderr, every line reaches the run's log file and the observers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace glimmet::engine {

enum class LogLevel { Error, Warning, Info };

// "error", "warning" or "info", as the lines are written.
std::string_view logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view message)>;

    // Keeps its sink attached while it lives; an empty one holds nothing.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(std::uint64_t id) : m_id(id) {}
        Subscription(Subscription&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

    private:
        std::uint64_t m_id = 0;
    };

    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    // Safe from any thread and from inside a sink: sinks are called on a snapshot, outside the lock.
    static void write(LogLevel level, std::string_view message);

    [[nodiscard]] static Subscription observe(Sink sink);

    // Starts a fresh `glimmet.log` in `folder` and keeps the previous runs' as glimmet.1.log
    // (the last run) up to glimmet.<keep - 1>.log. A folder that cannot take it is reported
    // on stderr and the run goes on without a file.
    static bool openFile(const std::filesystem::path& folder, int keep = 5);
    static void closeFile();
};

} // namespace glimmet::engine
