// HttpQueue: form encoding, failures reported as failures on the main thread, a loopback answer.
#include "engine/net/HttpQueue.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace glimmet::engine {
namespace {

// Answers exactly one request on 127.0.0.1 with a canned reply and keeps what it received.
class OneShotServer {
public:
    // Posts requests through HttpQueue and checks the results its callbacks get, with loopback
    // sockets in place of a remote host. An answer is handed to the TaskQueue, and its callback
    // runs when waitIdle pumps that queue on the test's thread, so the tests look at answers after
    // waitIdle. The one-shot server binds and listens before its thread starts, so a client can
    // connect once the port is known; the thread then takes one client, reads the request, sends
    // the canned reply and hangs up.
    explicit OneShotServer(std::string reply) : m_reply(std::move(reply))
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0, so the system picks a free one, and getsockname reads back which.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_socket, 1);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~OneShotServer()
    {
        // serve() blocks in accept until a client comes, so a test that makes a server has to send
        // it a request or this join does not return.
        m_thread.join();
        ::close(m_socket);
    }
    int port() const { return m_port; }
    // There is no lock: serve() fills the string before it sends the reply, so read it once the
    // answer has arrived.
    const std::string& received() const { return m_received; }

private:
    void serve()
    {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[4096];
        // Reads the head, then the body whose length it announces.
        for (;;) {
            // One call may bring just a part of the request, so the pieces are gathered until head
            // and body are complete.
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            // 0 means that the client closed, less than 0 an error; both end the reading, and the
            // reply is still tried.
            if (got <= 0)
                break;
            m_received.append(buffer, static_cast<std::size_t>(got));
            const auto headEnd = m_received.find("\r\n\r\n");
            // The 16 added below is the length of this search text, and the 4 that of the blank
            // line ending the head. With the blank line found at 150 and an announced length of
            // 20, the request is complete at 174 bytes.
            const auto lengthAt = m_received.find("Content-Length: ");
            if (headEnd != std::string::npos && lengthAt != std::string::npos
                && m_received.size() >= headEnd + 4 + std::stoul(m_received.substr(lengthAt + 16)))
                break;
        }
        // The client may hang up before the whole reply is out: that must not raise SIGPIPE here.
        ::send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::string m_reply;
    int m_socket = -1;
    int m_port = 0;
    std::string m_received;
    std::thread m_thread;
};

// Finds a port that refuses connections: the system assigns a free one to a socket that never
// listens, and the socket is closed again. This holds as long as no other process takes the port
// in the meantime.
int closedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// The length is taken from the body so that the two agree, and "Connection: close" fits a server
// that hangs up after one reply.
std::string httpReply(const std::string& status, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpQueueTest, FormEncodingEscapesKeysAndValues)
{
    // The JSON object keeps its keys sorted, so the output starts with flag whatever the order
    // here. The ë is two bytes in UTF-8, each escaped on its own as %C3%AB, and a space becomes
    // %20 and not a plus.
    const nlohmann::json fields{{"name", "Zoë & Ann"}, {"fullData", 1}, {"id", "A=B/C?"}, {"flag", true}};
    EXPECT_EQ(HttpQueue::encodeForm(fields), "flag=true&fullData=1&id=A%3DB%2FC%3F&name=Zo%C3%AB%20%26%20Ann");
    EXPECT_EQ(HttpQueue::encodeForm(nlohmann::json::object()), "");
}

TEST(HttpQueueTest, RefusedConnectionIsAnErrorOnTheMainThread)
{
    TaskQueue tasks;
    HttpQueue queue(tasks, 2, [](std::string_view) {});
    std::vector<HttpResult> results;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = false;
    queue.post("http://127.0.0.1:" + std::to_string(closedPort()) + "/tournament-info.php", {{"fullData", 0}},
               [&](const HttpResult& result) {
                   onMain = std::this_thread::get_id() == mainThread;
                   results.push_back(result);
               });
    // A scheme other than HTTP fails through the callback too, like the refused connection, and
    // not by a throw from post().
    queue.post("file:///etc/passwd", {}, [&](const HttpResult& result) { results.push_back(result); });
    EXPECT_TRUE(results.empty()) << "answers wait for the main thread's pump";
    tasks.waitIdle();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(onMain);
    for (const auto& result : results) {
        EXPECT_FALSE(result.ok);
        // Status 0 says that no HTTP answer came at all, unlike a 404 or 500.
        EXPECT_EQ(result.httpStatus, 0);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(HttpQueueTest, LoopbackAnswersArriveWithStatusAndBody)
{
    struct Case {
        const char* status;
        long code;
        bool ok;
    };
    // Statuses 404 and 500 count as failures with an error text, yet their body is still handed
    // over.
    for (const Case& c : {Case{"200 OK", 200, true}, Case{"404 Not Found", 404, false}, Case{"500 Oops", 500, false}}) {
        SCOPED_TRACE(c.status);
        // Made anew for each case, since a server answers a single request.
        OneShotServer server(httpReply(c.status, R"({"code":"OK"})"));
        TaskQueue tasks;
        HttpQueue queue(tasks);
        std::optional<HttpResult> answer;
        queue.post("http://127.0.0.1:" + std::to_string(server.port()) + "/tournament-list.php",
                   {{"platform", "linux-unknown-sdl"}, {"version", "0.1"}},
                   [&](const HttpResult& result) { answer = result; }, {"Cache-Control: no-cache"});
        tasks.waitIdle();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->ok, c.ok) << answer->error;
        EXPECT_EQ(answer->httpStatus, c.code);
        EXPECT_EQ(answer->body, R"({"code":"OK"})");
        EXPECT_EQ(answer->error.empty(), c.ok);
        EXPECT_NE(server.received().find("POST /tournament-list.php"), std::string::npos);
        EXPECT_NE(server.received().find("application/x-www-form-urlencoded"), std::string::npos);
        EXPECT_NE(server.received().find("\r\nCache-Control: no-cache\r\n"), std::string::npos);
        // Starting the match at the blank line proves that the fields open the body.
        EXPECT_NE(server.received().find("\r\n\r\nplatform=linux-unknown-sdl&version=0.1"), std::string::npos);
    }
}

TEST(HttpQueueTest, AnAnswerBeyondTheCapFailsWithoutItsBody)
{
    // One byte over the cap turns even a 200 into a failure, and the body is dropped whole, not
    // cut to size.
    OneShotServer server(httpReply("200 OK", std::string(HttpQueue::MAX_ANSWER_BYTES + 1, 'x')));
    TaskQueue tasks;
    HttpQueue queue(tasks);
    std::optional<HttpResult> answer;
    queue.post("http://127.0.0.1:" + std::to_string(server.port()) + "/tournament-info.php", {},
               [&](const HttpResult& result) { answer = result; });
    tasks.waitIdle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_TRUE(answer->body.empty());
    EXPECT_NE(answer->error.find("longer than"), std::string::npos) << answer->error;
}

TEST(HttpQueueTest, CancelledAnswersNeverArrive)
{
    // Declared outside the block so that it outlives the HttpQueue and can still be pumped after
    // it.
    TaskQueue tasks;
    int answers = 0;
    {
        // With a limit of one, the three posts below cannot run together; the others have to wait.
        HttpQueue queue(tasks, 1, [](std::string_view) {});
        const std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/x.php";
        for (int i = 0; i < 3; ++i)
            queue.post(url, {}, [&](const HttpResult&) { ++answers; });
        EXPECT_LE(queue.running(), 1u);
        queue.cancelAll();
        EXPECT_EQ(queue.waiting(), 0u);
    }
    // Would run any callback that had outlived the cancel and the queue, and so raise the count.
    tasks.waitIdle();
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace glimmet::engine
