// Form POSTs run in the background, a few at a time, each answer handed to the main thread.
#pragma once

#include "engine/platform/LogSink.hpp"
#include "engine/platform/TaskQueue.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace glimmet::engine {

struct HttpResult {
    // True only for a completed transfer with a 2xx status.
    bool ok = false;
    // 0 when no answer came at all.
    long httpStatus = 0;
    std::string body;
    std::string error;
};

class HttpQueue {
public:
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr long CONNECT_TIMEOUT_SECONDS = 10;
    static constexpr long TOTAL_TIMEOUT_SECONDS = 30;
    // An answer longer than this is cut off and fails: the far end is outside input, and an
    // endless answer must not fill the memory.
    static constexpr std::size_t MAX_ANSWER_BYTES = 8u << 20;

    // At most maxRunning requests run at once; the others wait in the order they were posted.
    explicit HttpQueue(TaskQueue& tasks, std::size_t maxRunning = 2, LogSink log = {});
    // Cancels what is still waiting or running; their callbacks never run.
    ~HttpQueue();
    HttpQueue(const HttpQueue&) = delete;
    HttpQueue& operator=(const HttpQueue&) = delete;

    // fields is an object; each value is sent as its text (strings as they are, other values in JSON
    // form). headers are whole header lines ("Cache-Control: no-cache"). The callback runs on the
    // main thread when the TaskQueue is pumped, also for an address that is refused at once (only
    // http and https are allowed). Returns the request's number.
    std::uint64_t post(const std::string& url, const nlohmann::json& fields, Callback onDone,
                       std::vector<std::string> headers = {});

    // Stops every request of this queue; callbacks of cancelled requests do not run.
    void cancelAll();

    std::size_t running() const;
    std::size_t waiting() const;

    // The application/x-www-form-urlencoded body for fields.
    static std::string encodeForm(const nlohmann::json& fields);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace glimmet::engine
