// The glimmet-server executable itself: started on a free port, it names the port and answers.
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glimmet::server::test {
namespace {

TEST(ServerExecutableTest, StartsOnAFreePortAndAnswersInfo)
{
    TestDatabase database;
    const auto assets = TestService::writeAssets(database.folder());
    const auto config = database.folder() / "glimmet-server.json";
    std::ofstream(config) << nlohmann::json{{"database", database.url()}, {"assets", assets.string()}}.dump();

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string configPath = config.string();
    const char* argv[] = {GLIMMET_SERVER_PATH, "--config", configPath.c_str(), "--port", "0", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, GLIMMET_SERVER_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    FILE* output = ::fdopen(out[0], "r");
    char line[128] = {};
    const bool started = std::fgets(line, sizeof line, output) != nullptr;
    int port = 0;
    const bool named = started && std::sscanf(line, "listening on 127.0.0.1:%d", &port) == 1;
    if (named) {
        httplib::Client client("127.0.0.1", port);
        const std::string body = "fullData=0&name=A&id=" + TestService::playerId(1);
        const auto reply = client.Post("/tournament-info.php", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        const auto answer = nlohmann::json::parse(reply->body);
        EXPECT_EQ(answer["code"], "OK");
        EXPECT_EQ(answer["response"]["tournament"]["cycle"], 1);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(output);
    ASSERT_TRUE(named) << "first line: " << line;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stops cleanly on SIGTERM";
}

} // namespace
} // namespace glimmet::server::test
