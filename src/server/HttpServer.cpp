// The HTTP side of the service: routing by path and method, the body limit, the envelope on every answer.
#include "server/HttpServer.hpp"

#include "server/FormFields.hpp"
#include "server/ServerLog.hpp"
#include "server/TournamentService.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <stdexcept>

namespace glimmet::server {

namespace {

void send(httplib::Response& response, const Answer& answer)
{
    response.status = answer.status;
    if (answer.retryAfter > 0)
        response.set_header("Retry-After", std::to_string(answer.retryAfter));
    response.set_header("Cache-Control", "no-store");
    response.set_content(nlohmann::json{{"code", answer.code}, {"response", answer.response}}.dump(), "application/json");
}

Answer transportError(const char* code, int status)
{
    Answer answer;
    answer.code = code;
    answer.status = status;
    return answer;
}

// "/tournament-info.php" -> "tournament-info"; "" for any other form of path.
std::string actionOf(const std::string& path)
{
    static constexpr std::string_view SUFFIX = ".php";
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || path.size() < slash + 1 + SUFFIX.size() || !path.ends_with(SUFFIX))
        return "";
    return path.substr(slash + 1, path.size() - slash - 1 - SUFFIX.size());
}

} // namespace

HttpServer::HttpServer(TournamentService& service, int threads)
    : m_server(std::make_unique<httplib::Server>())
{
    const auto poolSize = static_cast<std::size_t>(std::max(1, threads));
    m_server->new_task_queue = [poolSize] { return new httplib::ThreadPool(poolSize); };
    m_server->set_payload_max_length(BODY_LIMIT);
    tune(*m_server, m_socket);

    // The body is read here rather than by the library, whose own form parsing stops at 8 KiB.
    m_server->Post(".*", [&service](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
        const std::string action = actionOf(request.path);
        if (!TournamentService::knows(action)) {
            send(response, transportError("unknown-action", 404));
            return;
        }
        std::string body;
        const bool read = reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= BODY_LIMIT;
        });
        if (!read || body.size() > BODY_LIMIT) {
            send(response, transportError("too-large", 413));
            return;
        }
        send(response, service.handle(action, FormFields::parse(body)));
    });
    const auto wrongMethod = [](const httplib::Request&, httplib::Response& response) { send(response, transportError("bad-method", 405)); };
    m_server->Get(".*", wrongMethod);
    m_server->Put(".*", wrongMethod);
    m_server->Patch(".*", wrongMethod);
    m_server->Delete(".*", wrongMethod);
    m_server->Options(".*", wrongMethod);
    // What the library refuses itself (a body over the limit, a malformed request) still gets the envelope.
    m_server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        const char* code = response.status == 413 ? "too-large" : response.status == 405 ? "bad-method" : response.status == 404 ? "unknown-action" : "bad-request";
        send(response, transportError(code, response.status));
    });
    m_server->set_exception_handler([](const httplib::Request& request, httplib::Response& response, std::exception_ptr error) {
        std::string what = "unknown failure";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        ServerLog::write("error", request.path + ": " + what);
        send(response, transportError("server-error", 500));
    });
}

HttpServer::~HttpServer()
{
    stop();
}

int HttpServer::bind(const std::string& host, int port)
{
    const int bound = port == 0 ? m_server->bind_to_any_port(host) : (m_server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + " (is the port in use, or the address not this machine's?)");
    deepenQueue(m_socket);
    return bound;
}

void HttpServer::tune(httplib::Server& server, int& socket)
{
    // An answer is written in two pieces (headers, then body): with Nagle's algorithm the body
    // waits for the client's delayed acknowledgement, some 40 ms, on every kept-alive connection.
    server.set_tcp_nodelay(true);
    // The library listens with a queue of 5 connections: players connecting at once overflow
    // it, and each connection the kernel drops is tried again by the client only a second later;
    // the socket is noted so that deepenQueue can lengthen it. The library's own options add
    // SO_REUSEPORT, with which a second instance started on a taken port binds without a word
    // and the kernel splits the players between the two: only SO_REUSEADDR is kept, so that a
    // restart need not wait for the old connections to time out.
    server.set_socket_options([&socket](int made) {
        int yes = 1;
        ::setsockopt(made, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        socket = made;
    });
}

void HttpServer::deepenQueue(int socket)
{
    // Listening again on a listening socket only changes the length of its queue.
    if (socket >= 0)
        ::listen(socket, SOMAXCONN);
}

void HttpServer::run()
{
    if (m_server->is_valid())
        m_server->listen_after_bind();
}

bool HttpServer::running() const
{
    return m_server->is_running();
}

void HttpServer::stop()
{
    m_server->stop();
}

} // namespace glimmet::server
