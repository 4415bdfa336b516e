// Simulated players sending one kind of request at once to one endpoint on loopback, bounded in
// count and in time, each request's latency kept.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace glimmet::bench {

struct LoadResult {
    int ok = 0;
    int failed = 0;
    // The first answer that was not an "OK" envelope, to say why a run failed.
    std::string firstFailure;
    double seconds = 0;
    std::vector<double> latenciesMs;

    double perSecond() const { return seconds > 0 ? ok / seconds : 0; }
    // p in [0, 1] of the successful requests' latencies.
    double percentileMs(double p) const;
};

struct TimedRequest {
    std::string path;
    httplib::Params form;
};

class LoadDriver {
public:
    // The request a simulated player sends in a round (built before its clock starts).
    using Prepare = std::function<TimedRequest(int player, int round)>;
    // The "response" of an "OK" answer, for a later run that needs it (an entry's id).
    using Answered = std::function<void(int player, int round, const nlohmann::json& response)>;

    // Each of `players` threads sends up to `rounds` requests, one at a time, stopping early once
    // `limit` has passed since the start.
    static LoadResult run(int port, int players, int rounds, std::chrono::seconds limit, const Prepare& prepare,
                          const Answered& answered = {});
};

} // namespace glimmet::bench
