// Whole store images written on a worker thread, one at a time, the newest winning.
#include "engine/storage/StoreWriter.hpp"

#include <exception>

namespace glimmet::engine {

StoreWriter::StoreWriter(Write write, Finished finished, TaskQueue& queue)
    : m_write(std::move(write)), m_finished(std::make_shared<Finished>(std::move(finished))), m_queue(queue)
{
}

StoreWriter::~StoreWriter()
{
    wait();
}

void StoreWriter::save(std::string bytes)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->running) {
            m_state->pending = std::move(bytes);
            return;
        }
        m_state->running = true;
    }
    auto result = std::make_shared<WriteResult>();
    // The worker takes what waits behind it itself: leaving that to the main thread would let a
    // write wait for a frame, and for ever when the main thread is the one waiting at exit.
    auto work = [state = m_state, write = m_write, result, bytes = std::move(bytes)]() mutable {
        for (;;) {
            // A write that throws must still clear running, or wait() would block for ever.
            try {
                *result = write(bytes);
            } catch (const std::exception& error) {
                *result = {false, 0, std::string("the store write failed: ") + error.what() + " (this is a bug)"};
            }
            std::lock_guard lock(state->mutex);
            if (!state->pending) {
                state->running = false;
                state->idle.notify_all();
                return;
            }
            bytes = std::move(*state->pending);
            state->pending.reset();
        }
    };
    m_queue.run(std::move(work), [finished = std::weak_ptr<Finished>(m_finished), result] {
        if (auto call = finished.lock(); call && *call)
            (*call)(*result);
    });
}

void StoreWriter::wait()
{
    std::unique_lock lock(m_state->mutex);
    m_state->idle.wait(lock, [this] { return !m_state->running; });
}

} // namespace glimmet::engine
