// The log's sinks: stderr for errors and warnings, the rotated file for everything, then the observers.
#include "engine/log/Log.hpp"

#include <cstdio>
#include <ctime>
#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace glimmet::engine {

namespace fs = std::filesystem;

namespace {

// Writes each message under one mutex, to stderr unless it is Info and to the log file if one is
// open, then hands it to the observers once the mutex is released. All of this works on a single
// State reached through state(). A sink is attached by observe() and detached when the
// Subscription it returned ends. Opening the file first closes any current one and shifts the
// older logs by one number.
struct Observer {
    std::uint64_t id;
    std::shared_ptr<const Log::Sink> sink;
};

struct State {
    std::mutex mutex;
    std::vector<Observer> observers;
    // Starts at 1 because a Subscription with id 0 counts as empty and detaches nothing.
    std::uint64_t nextId = 1;
    std::ofstream file;
};

// Built on first use, so that sinks attached from static objects find it ready; it outlives them.
State& state()
{
    static State instance;
    return instance;
}

fs::path logFile(const fs::path& folder, int run)
{
    return folder / (run == 0 ? std::string("glimmet.log") : "glimmet." + std::to_string(run) + ".log");
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : "";
}

} // namespace

std::string_view logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Error:
        return "error";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Info:
        break;
    }
    return "info";
}

Log::Subscription& Log::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Takes over the old id and detaches its sink when this block ends; otherwise that sink
        // would stay attached with nothing left to remove it.
        Subscription dropped(m_id);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

Log::Subscription::~Subscription()
{
    if (m_id == 0)
        return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.observers, [this](const Observer& observer) { return observer.id == m_id; });
}

void Log::write(LogLevel level, std::string_view message)
{
    auto& s = state();
    // Shared pointers keep a sink alive through its call even if its Subscription ends meanwhile.
    std::vector<std::shared_ptr<const Sink>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        const std::string_view name = logLevelName(level);
        // Info lines stay out of stderr so that a headless run prints only what needs a look.
        if (level != LogLevel::Info)
            std::fprintf(stderr, "glimmet: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                         static_cast<int>(message.size()), message.data());
        // Each line is flushed at once, so it does not sit in the stream's buffer if the process
        // aborts next.
        if (s.file.is_open())
            s.file << timestamp() << ' ' << name << ": " << message << std::endl;
        snapshot.reserve(s.observers.size());
        for (const auto& observer : s.observers)
            snapshot.push_back(observer.sink);
    }
    for (const auto& sink : snapshot)
        (*sink)(level, message);
}

Log::Subscription Log::observe(Sink sink)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const std::uint64_t id = s.nextId++;
    s.observers.push_back({id, std::make_shared<const Sink>(std::move(sink))});
    return Subscription(id);
}

bool Log::openFile(const fs::path& folder, int keep)
{
    closeFile();
    std::error_code failed;
    // Goes from the oldest down so that no file is overwritten before it has moved on: with keep 5
    // the renames are 3 to 4, 2 to 3, 1 to 2, 0 to 1. A keep of 1 or less renames nothing.
    for (int run = std::max(keep, 1) - 1; run > 0; --run) {
        fs::rename(logFile(folder, run - 1), logFile(folder, run), failed);
        // The oldest may be missing on the first runs; only a file that stays in the way matters.
        if (failed && fs::exists(logFile(folder, run - 1)))
            warning("could not keep the log " + logFile(folder, run - 1).string() + " as " + logFile(folder, run).string()
                    + ": " + failed.message() + "; it will be overwritten");
    }
    auto& s = state();
    {
        // The lock ends with this block because warning() below takes the same non-recursive
        // mutex.
        std::lock_guard lock(s.mutex);
        s.file.open(logFile(folder, 0), std::ios::trunc);
        if (s.file.is_open())
            return true;
    }
    warning("could not write the log " + logFile(folder, 0).string()
            + "; check that the data folder exists and may be written to. Errors still reach stderr");
    return false;
}

void Log::closeFile()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Closing a stream that is not open sets its fail bit, which clear() then resets.
    s.file.close();
    s.file.clear();
}

} // namespace glimmet::engine
