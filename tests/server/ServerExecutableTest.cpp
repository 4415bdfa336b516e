// The glimmet-server executable itself: started on a free port, it names the port and answers.
#include "server/support/ServerProcess.hpp"
#include "server/support/TestService.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

namespace glimmet::server::test {
namespace {

using glimmet::testing::ServerProcess;

TEST(ServerExecutableTest, StartsOnAFreePortAndAnswersInfo)
{
    TestDatabase database;
    const auto assets = TestService::writeAssets(database.folder());
    const auto config = database.folder() / "glimmet-server.json";
    std::ofstream(config) << nlohmann::json{{"database", database.url()}, {"assets", assets.string()}}.dump();

    ServerProcess server(GLIMMET_SERVER_PATH, {"--config", config.string()});
    ASSERT_NE(server.port(), 0) << "first line: " << server.firstLine();
    httplib::Client client("127.0.0.1", server.port());
    const std::string body = "fullData=0&name=A&id=" + TestService::playerId(1);
    const auto reply = client.Post("/tournament-info.php", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    const auto answer = nlohmann::json::parse(reply->body);
    EXPECT_EQ(answer["code"], "OK");
    EXPECT_EQ(answer["response"]["tournament"]["cycle"], 1);
    EXPECT_TRUE(server.stop()) << "stops cleanly on SIGTERM";
}

} // namespace
} // namespace glimmet::server::test
