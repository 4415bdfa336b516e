// libcurl transfers on TaskQueue workers, with a per-queue limit and cancellation through the progress hook.
#include "engine/net/HttpQueue.hpp"

#include <atomic>
#include <cctype>
#include <curl/curl.h>
#include <deque>
#include <mutex>

namespace glimmet::engine {

namespace {

// Turns each accepted post into a libcurl transfer on a TaskQueue worker and brings the answer
// back as a callback. post() encodes the fields and queues the request, startMoreLocked() starts
// waiting requests up to the limit, and perform() does the blocking transfer; a worker that
// finishes starts the next one. The waiting list, the running count and the cancel flags live in a
// State guarded by one mutex, and the tasks share its ownership, so it can outlive the HttpQueue.
// An atomic flag per request links cancelAll() to the progress hook and to the last check before
// the callback.
bool isWebUrl(const std::string& url)
{
    auto startsNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return startsNoCase("http://") || startsNoCase("https://");
}

// A string goes out without quotes, while a list becomes compact JSON such as [1,2]. The replace
// handler puts a replacement character where a nested string holds invalid UTF-8; the default
// handler would throw.
std::string fieldText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string escaped(CURL* curl, const std::string& text)
{
    // The returned buffer belongs to curl, so it is copied and then released with curl_free.
    char* out = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    if (!out)
        return {};
    std::string result(out);
    curl_free(out);
    return result;
}

struct Received {
    std::string& body;
    bool tooLong = false;
};

// Exactly 8388608 bytes still fit. With 8388600 held, a block of 16 would make 8388616, so the
// whole block is refused and tooLong tells perform() why the transfer ended.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& received = *static_cast<Received*>(user);
    // Taking less than offered makes curl end the transfer.
    if (received.body.size() + size * count > HttpQueue::MAX_ANSWER_BYTES) {
        received.tooLong = true;
        return 0;
    }
    received.body.append(data, size * count);
    return size * count;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero answer aborts the transfer, which is how a cancelled request stops early.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void initCurlOnce()
{
    // The flag is shared by all queues, so building several, even on different threads, runs the
    // global setup once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpQueue::State : std::enable_shared_from_this<HttpQueue::State> {
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        std::string body;
        std::vector<std::string> headers;
        Callback onDone;
        std::shared_ptr<std::atomic<bool>> cancelled;
    };

    TaskQueue& tasks;
    std::size_t maxRunning;
    LogSink log;
    mutable std::mutex mutex;
    std::deque<Request> waiting;
    // Flags of requests started but not yet delivered, so that cancelling also stops an answer that
    // has arrived but waits for the main thread.
    std::vector<std::shared_ptr<std::atomic<bool>>> runningFlags;
    // Counts transfers only, so it can be lower than the number of runningFlags: it drops when the
    // worker is done, while the flag stays until the main thread takes the answer.
    std::size_t running = 0;
    std::uint64_t lastId = 0;

    // A limit of 0 becomes 1, as otherwise no request would ever start.
    State(TaskQueue& t, std::size_t max, LogSink l) : tasks(t), maxRunning(max < 1 ? 1 : max), log(std::move(l)) {}

    // Called with the mutex held, from the main thread or from a worker finishing a request.
    void startMoreLocked()
    {
        // With a limit of 2 and three posts, two start and the third waits until a worker lowers
        // running to 1 and calls this again.
        while (running < maxRunning && !waiting.empty()) {
            Request request = std::move(waiting.front());
            waiting.pop_front();
            ++running;
            runningFlags.push_back(request.cancelled);
            auto result = std::make_shared<HttpResult>();
            // Needs a State owned by a shared_ptr, which is how the constructor makes it. Both
            // lambdas hold this pointer, so the mutex they lock still exists if the queue is
            // destroyed first.
            auto self = shared_from_this();
            // The flag and the callback are taken out before request is moved into the worker's
            // lambda, because the second lambda needs them too.
            auto cancelled = request.cancelled;
            auto onDone = std::move(request.onDone);
            // The mutex is held here and both lambdas lock it, so run() must not execute either of
            // them inline.
            tasks.run(
                [self, request = std::move(request), result] {
                    *result = perform(request, *request.cancelled);
                    // Locked only after the transfer, so a slow server does not block post() or
                    // cancelAll().
                    std::lock_guard lock(self->mutex);
                    --self->running;
                    self->startMoreLocked();
                },
                [self, result, cancelled, onDone = std::move(onDone)] {
                    {
                        std::lock_guard lock(self->mutex);
                        // Shared pointers compare by address, so this removes the flag of this
                        // request and no other.
                        std::erase(self->runningFlags, cancelled);
                    }
                    // Runs after the lock is released, so the callback may itself call post() or
                    // cancelAll().
                    if (!cancelled->load() && onDone)
                        onDone(*result);
                });
        }
    }

    // Blocks until the transfer ends and reports failure through result.error instead of a curl
    // code. It touches no State members, so it needs no lock.
    static HttpResult perform(const Request& request, std::atomic<bool>& cancelled)
    {
        HttpResult result;
        const std::string& url = request.url;
        const std::string& body = request.body;
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
        if (!curl) {
            result.error = "could not start a web request (curl_easy_init failed)";
            return result;
        }
        // A failed append leaves the list as it was, so the lines that fitted are still sent.
        curl_slist* lines = nullptr;
        for (const auto& line : request.headers)
            if (curl_slist* longer = curl_slist_append(lines, line.c_str()))
                lines = longer;
        const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(lines, &curl_slist_free_all);
        char errorText[CURL_ERROR_SIZE] = {};
        CURL* handle = curl.get();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. curl does not copy POSTFIELDS, so
        // the request must stay alive until the transfer is over.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        if (headers)
            curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, TOTAL_TIMEOUT_SECONDS);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        // Signals cannot be used for timeouts on worker threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
        // Refers to result.body directly, so the answer is collected in place and a failure has to
        // clear it below.
        Received received{result.body};
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
        // curl leaves the progress hook uncalled unless NOPROGRESS is switched off, and cancelling
        // relies on that hook.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancelled);

        const CURLcode code = curl_easy_perform(handle);
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.httpStatus);
        // Tested before the curl code, because the refused block also makes curl report a write
        // error, which would hide the real reason.
        if (received.tooLong) {
            result.error = "the answer is longer than " + std::to_string(MAX_ANSWER_BYTES) + " bytes";
            result.body.clear();
        } else if (code != CURLE_OK) {
            result.error = std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "");
            // A partial body is dropped here, whereas an answer with a status such as 404 keeps
            // its body next to the error.
            result.body.clear();
        } else if (result.httpStatus < 200 || result.httpStatus > 299) {
            result.error = "the server answered with HTTP status " + std::to_string(result.httpStatus);
        } else {
            result.ok = true;
        }
        return result;
    }
};

HttpQueue::HttpQueue(TaskQueue& tasks, std::size_t maxRunning, LogSink log)
{
    initCurlOnce();
    if (!log)
        log = logWarning;
    m_state = std::make_shared<State>(tasks, maxRunning, std::move(log));
}

HttpQueue::~HttpQueue() { cancelAll(); }

std::uint64_t HttpQueue::post(const std::string& url, const nlohmann::json& fields, Callback onDone,
                              std::vector<std::string> headers)
{
    std::lock_guard lock(m_state->mutex);
    // Numbers start at 1, and a refused address uses one up as well.
    const std::uint64_t id = ++m_state->lastId;
    if (!isWebUrl(url)) {
        const std::string error = "refused to post to \"" + url + "\": only http and https addresses are allowed";
        m_state->log("HttpQueue: " + error);
        auto result = std::make_shared<HttpResult>();
        result->error = error;
        m_state->tasks.run({}, [result, onDone = std::move(onDone)] {
            if (onDone)
                onDone(*result);
        });
        return id;
    }
    State::Request request;
    request.id = id;
    request.url = url;
    request.body = encodeForm(fields);
    request.headers = std::move(headers);
    request.onDone = std::move(onDone);
    // Shared by the request, the running list and the completion, so the flag can still be set
    // after the request has left the waiting list.
    request.cancelled = std::make_shared<std::atomic<bool>>(false);
    m_state->waiting.push_back(std::move(request));
    m_state->startMoreLocked();
    return id;
}

void HttpQueue::cancelAll()
{
    std::lock_guard lock(m_state->mutex);
    for (auto& request : m_state->waiting)
        request.cancelled->store(true);
    // Waiting requests are dropped at once. The running count is left alone, because each worker
    // lowers it itself when its transfer stops.
    m_state->waiting.clear();
    for (auto& flag : m_state->runningFlags)
        flag->store(true);
}

std::size_t HttpQueue::running() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->running;
}

std::size_t HttpQueue::waiting() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->waiting.size();
}

// Anything but an object gives an empty body. Keys and values are both escaped, so an & or =
// inside them cannot split a field: {"a": "x y", "b": 1} becomes a=x%20y&b=1.
std::string HttpQueue::encodeForm(const nlohmann::json& fields)
{
    if (!fields.is_object())
        return {};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    std::string body;
    for (const auto& [key, value] : fields.items()) {
        if (!body.empty())
            body += '&';
        body += escaped(curl.get(), key) + "=" + escaped(curl.get(), fieldText(value));
    }
    return body;
}

} // namespace glimmet::engine
