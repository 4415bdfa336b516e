// A stand-in for the tournament service on 127.0.0.1: canned answers per action, the requests it
// received, and answers that fail (not JSON, an HTTP error) for the game's failure paths.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace glimmet::testing {

class FakeTournamentService {
public:
    struct Request {
        std::string action;
        std::map<std::string, std::string> fields;
    };
    // Runs on the service's own thread; what it returns is sent as the body.
    using Handler = std::function<nlohmann::json(const Request&)>;

    FakeTournamentService()
    {
        m_server.Post(R"(/([^/]+)\.php)", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw std::runtime_error("the stand-in tournament service could not bind a port on 127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing to a server that has not started its loop yet, which would then never
        // end: the service is handed out only once it runs.
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    ~FakeTournamentService()
    {
        m_server.stop();
        m_thread.join();
    }

    FakeTournamentService(const FakeTournamentService&) = delete;
    FakeTournamentService& operator=(const FakeTournamentService&) = delete;

    // The base address the game's APIHandler takes.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

    // The whole answer (envelope included) to every later call of action.
    void answer(const std::string& action, nlohmann::json body)
    {
        answer(action, [body = std::move(body)](const Request&) { return body; });
    }

    void answer(const std::string& action, Handler handler)
    {
        std::lock_guard lock(m_mutex);
        m_replies[action] = Reply{200, std::move(handler), {}};
    }

    // {"code": "OK", "response": response}.
    void answerOK(const std::string& action, nlohmann::json response)
    {
        answer(action, nlohmann::json{{"code", "OK"}, {"response", std::move(response)}});
    }

    // A body that is sent as it is (with HTTP 200), such as one that is not JSON.
    void answerText(const std::string& action, std::string body)
    {
        std::lock_guard lock(m_mutex);
        m_replies[action] = Reply{200, {}, std::move(body)};
    }

    // An HTTP error status with an empty body: the game reads it as a failed load.
    void refuse(const std::string& action, int status = 503)
    {
        std::lock_guard lock(m_mutex);
        m_replies[action] = Reply{status, {}, {}};
    }

    int count(const std::string& action) const
    {
        std::lock_guard lock(m_mutex);
        int found = 0;
        for (const auto& request : m_requests)
            found += request.action == action ? 1 : 0;
        return found;
    }

    // Every request received, in the order they arrived.
    std::vector<Request> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // The latest request of action; an empty one when there was none.
    Request last(const std::string& action) const
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_requests.rbegin(); it != m_requests.rend(); ++it)
            if (it->action == action)
                return *it;
        return {};
    }

private:
    struct Reply {
        int status = 200;
        Handler handler;
        std::string text;
    };

    void serve(const httplib::Request& request, httplib::Response& response)
    {
        Request received;
        received.action = request.matches[1];
        for (const auto& [key, value] : request.params)
            received.fields[key] = value;
        Reply reply{404, [](const Request&) { return nlohmann::json{{"code", "unknown-action"}, {"response", nlohmann::json::object()}}; }, {}};
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(received);
            if (const auto found = m_replies.find(received.action); found != m_replies.end())
                reply = found->second;
        }
        response.status = reply.status;
        if (reply.handler)
            response.set_content(reply.handler(received).dump(), "application/json");
        else
            response.set_content(reply.text, "text/plain");
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::vector<Request> m_requests;
};

} // namespace glimmet::testing
