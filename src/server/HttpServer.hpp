// The service over HTTP: POST form bodies to /<action>.php, JSON envelopes back, on a pool of threads.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace glimmet::server {

class TournamentService;

class HttpServer {
public:
    // The largest request body taken; a larger one is answered "too-large" without being read.
    static constexpr std::size_t BODY_LIMIT = 64 * 1024;

    HttpServer(TournamentService& service, int threads);
    ~HttpServer();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds host:port, or a free port for 0; returns the port. Throws std::runtime_error when the
    // address cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(); returns at once when not bound.
    void run();
    // Whether run() is serving now; whoever starts run() on a thread waits for this before stop().
    bool running() const;
    // Safe from any thread while run() is serving.
    void stop();

    // The socket settings the service runs with, for any cpp-httplib server (the benchmark's
    // bare endpoint too): answers sent at once, and the listening socket noted in `socket` (which
    // must outlive the binding) so that deepenQueue can give it a long queue once it is bound.
    static void tune(httplib::Server& server, int& socket);
    static void deepenQueue(int socket);

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_socket = -1;
};

} // namespace glimmet::server
