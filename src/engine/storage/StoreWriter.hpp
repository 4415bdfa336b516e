// Whole store images written on a worker thread, one at a time, the newest winning.
#pragma once

#include "engine/platform/TaskQueue.hpp"
#include "engine/storage/AtomicFile.hpp"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace glimmet::engine {

// A save point must never stall a frame: the caller serialises on the main thread and hands the
// bytes over; the worker writes and syncs them. A save asked for while one is written only
// replaces the image waiting behind it, so a burst of save points costs one extra write at most,
// and that write carries the newest data.
class StoreWriter {
public:
    // Runs on the worker, never on two threads at once.
    using Write = std::function<WriteResult(const std::string& bytes)>;
    // Runs on the main thread (the queue's pump) once the worker has nothing left to write, with
    // the outcome of its last write: the one that holds the newest data.
    using Finished = std::function<void(const WriteResult&)>;

    StoreWriter(Write write, Finished finished, TaskQueue& queue = TaskQueue::main());
    // Waits for the writes asked for, so that nothing handed over is lost; their finished call is dropped.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Main thread.
    void save(std::string bytes);
    // Blocks until every image handed over is on disk (or failed). The finished call still comes
    // through the queue's pump.
    void wait();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        bool running = false;
        std::optional<std::string> pending;
    };

    Write m_write;
    // Held weakly by the calls queued for the main thread: a writer that is gone is not called back.
    std::shared_ptr<Finished> m_finished;
    TaskQueue& m_queue;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace glimmet::engine
