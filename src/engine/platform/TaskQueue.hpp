// Work done on worker threads whose completion calls run later on the main thread, in finishing order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace glimmet::engine {

// The game itself has no locks: everything it sees of background work arrives through pump(),
// which the frame loop calls on the main thread. Each task gets its own thread, because tasks
// are few and long (dictionary loads, web requests) and one must not wait behind another.
class TaskQueue {
public:
    TaskQueue() = default;
    // Waits for work still running; completion calls that were never pumped are dropped.
    ~TaskQueue();
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // The process-wide queue that the frame loop pumps.
    static TaskQueue& main();

    // Safe to call from any thread, also from inside work or a completion call. Work that throws
    // is reported on stderr and its completion call still runs, so a caller is never left waiting.
    void run(std::function<void()> work, std::function<void()> onMainThread = {});

    // Main thread only. Runs the completion calls of the work finished so far; work that finishes
    // meanwhile waits for the next pump. Returns how many calls ran.
    std::size_t pump();

    // Main thread only. Blocks until no work runs, pumps, and repeats while completion calls start
    // new work, so that a headless frame sees the same results whatever the threads' timing.
    void waitIdle();

    // Work still running plus completion calls not yet pumped.
    std::size_t pending() const;

private:
    void joinFinished();

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::deque<std::function<void()>> m_done;
    std::vector<std::thread> m_threads;
    std::vector<std::thread::id> m_finished;
};

} // namespace glimmet::engine
