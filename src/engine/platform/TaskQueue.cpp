// Worker threads per task, completions handed to the main thread through a locked list.
#include "engine/platform/TaskQueue.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace glimmet::engine {

// Each worker runs its work unlocked, then under m_mutex queues the completion call, lowers
// m_running and lists its own thread id. pump() takes the queued calls out and runs them on its
// caller's thread, while joinFinished(), run first by both run() and pump(), joins the listed
// threads. The destructor turns new work away before it waits for m_running to reach zero, then
// joins outside the lock.
TaskQueue::~TaskQueue()
{
    std::vector<std::thread> threads;
    {
        std::unique_lock lock(m_mutex);
        m_stopping = true;
        m_idle.wait(lock, [this] { return m_running == 0; });
        threads.swap(m_threads);
        m_done.clear();
    }
    for (auto& thread : threads)
        thread.join();
}

TaskQueue& TaskQueue::main()
{
    static TaskQueue queue;
    return queue;
}

void TaskQueue::run(std::function<void()> work, std::function<void()> onMainThread)
{
    joinFinished();
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
        std::fprintf(stderr, "glimmet: TaskQueue is shutting down; background work was not started\n");
        return;
    }
    ++m_running;
    // The lock is still held here, so a quick worker cannot list its id before its thread is in
    // m_threads, where joinFinished() looks for it.
    m_threads.emplace_back([this, work = std::move(work), onMainThread = std::move(onMainThread)]() mutable {
        try {
            if (work)
                work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "glimmet: background work failed: %s (this is a bug)\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "glimmet: background work failed with an unknown exception (this is a bug)\n");
        }
        std::lock_guard doneLock(m_mutex);
        if (onMainThread)
            m_done.push_back(std::move(onMainThread));
        else
            m_done.push_back([] {});
        --m_running;
        m_finished.push_back(std::this_thread::get_id());
        m_idle.notify_all();
    });
}

std::size_t TaskQueue::pump()
{
    joinFinished();
    std::deque<std::function<void()>> ready;
    {
        std::lock_guard lock(m_mutex);
        // Swapping lets the calls run unlocked; one that calls run() would otherwise lock m_mutex
        // twice.
        ready.swap(m_done);
    }
    for (auto& call : ready)
        call();
    return ready.size();
}

void TaskQueue::waitIdle()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_idle.wait(lock, [this] { return m_running == 0; });
            if (m_done.empty())
                return;
        }
        pump();
    }
}

std::size_t TaskQueue::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_running + m_done.size();
}

void TaskQueue::joinFinished()
{
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(m_mutex);
        if (m_finished.empty())
            return;
        auto isFinished = [this](const std::thread& t) {
            return std::find(m_finished.begin(), m_finished.end(), t.get_id()) != m_finished.end();
        };
        auto split = std::stable_partition(m_threads.begin(), m_threads.end(), [&](const std::thread& t) { return !isFinished(t); });
        std::move(split, m_threads.end(), std::back_inserter(finished));
        m_threads.erase(split, m_threads.end());
        // Cleared under the same lock that takes the threads out: after a join the system may
        // reuse an id, and a stale entry would then match a thread still running.
        m_finished.clear();
    }
    // A finished thread has nothing left to do after its last unlock, so these joins return at once.
    for (auto& thread : finished)
        thread.join();
}

} // namespace glimmet::engine
