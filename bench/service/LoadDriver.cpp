// Simulated players on their own threads and connections; an answer counts when it is an "OK" envelope.
#include "service/LoadDriver.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

namespace glimmet::bench {

// Nearest rank on a sorted copy: p = 0.5 of 5 samples gives ceil(2.5) = 3, so index 2, the middle
// one. For p = 0 the rank is already 0 and nothing is subtracted, which would otherwise wrap the
// unsigned index.
double LoadResult::percentileMs(double p) const
{
    if (latenciesMs.empty()) {
        return 0;
    }
    std::vector<double> sorted = latenciesMs;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - (p > 0 ? 1 : 0);
    return sorted[std::min(index, sorted.size() - 1)];
}

// Both callbacks are called from all player threads at once without a lock, so they must not write
// to shared data unguarded. The limit is checked only between requests: one already sent runs to
// its end, and ok plus failed may be less than players times rounds.
LoadResult LoadDriver::run(int port, int players, int rounds, std::chrono::seconds limit, const Prepare& prepare,
                           const Answered& answered)
{
    using Clock = std::chrono::steady_clock;
    LoadResult result;
    std::mutex mutex;
    const auto start = Clock::now();
    const auto deadline = start + limit;
    std::vector<std::thread> threads;
    for (int player = 0; player < players; ++player) {
        threads.emplace_back([&, player] {
            // A connection per request, as a phone's occasional calls make them; a kept-alive
            // connection would also hold one of the server's threads between requests.
            httplib::Client client("127.0.0.1", port);
            // Tallied per thread and merged once at the end, so that players do not wait for each
            // other's lock between requests.
            std::vector<double> latencies;
            int failed = 0;
            std::string failure;
            for (int round = 0; round < rounds && Clock::now() < deadline; ++round) {
                const TimedRequest request = prepare(player, round);
                const auto sent = Clock::now();
                const auto answer = client.Post(request.path, request.form);
                const auto received = Clock::now();
                bool ok = answer && answer->status == 200;
                if (ok) {
                    // Parsing without exceptions turns a malformed body into a discarded value,
                    // which is not an object and so counts as a failure. It happens after the
                    // received time is taken, so neither it nor the callback adds to the latency.
                    const auto body = nlohmann::json::parse(answer->body, nullptr, false);
                    ok = body.is_object() && body.value("code", "") == "OK";
                    if (ok && answered) {
                        answered(player, round, body["response"]);
                    }
                }
                if (ok) {
                    latencies.push_back(std::chrono::duration<double, std::milli>(received - sent).count());
                } else {
                    ++failed;
                    if (failure.empty()) {
                        failure = answer ? std::to_string(answer->status) + " " + answer->body : httplib::to_string(answer.error());
                    }
                }
            }
            std::lock_guard lock(mutex);
            result.ok += static_cast<int>(latencies.size());
            result.failed += failed;
            result.latenciesMs.insert(result.latenciesMs.end(), latencies.begin(), latencies.end());
            // Keeps the failure of the first thread to merge one, which need not be the earliest
            // in time.
            if (result.firstFailure.empty()) {
                result.firstFailure = failure;
            }
        });
    }
    // The threads hold references to this function's locals, so they must all end before it
    // returns.
    for (auto& thread : threads) {
        thread.join();
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

} // namespace glimmet::bench
