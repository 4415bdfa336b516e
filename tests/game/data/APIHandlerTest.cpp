// APIHandler over the stand-in service: what a call posts, what getData says at each step, and
// the notices of answers that fail, are not JSON, or belong to a replaced request.
#include "game/data/APIHandler.hpp"

#include "engine/platform/TaskQueue.hpp"
#include "game/Events.hpp"
#include "game/Services.hpp"
#include "game/data/CookieManager.hpp"
#include "game/support/FakeTournamentService.hpp"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using nlohmann::json;

// Runs the API handler against a fake service and checks three things: the request that arrives,
// what getData holds, and the API events sent out. A call only starts a request, so its outcome
// can be checked once deliver() has let the main task queue run dry. The fixture gathers the
// params of the API events in m_notices, so that tests can count notices as well as read them.
// Requests are kept under an item id, and replacing or forgetting that id decides whether a late
// answer still has an effect.
constexpr const char* ACCESS_ID = "0123abcd-4567-89ef-0123-456789abcdef";

class APIHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sent as the platform field in lower case and without the space: "Linux Test-SDL" arrives
        // as "linuxtest-sdl".
        services().deviceName = "Linux Test-SDL";
        services().version = "2.5";
        // The name holds a letter outside ASCII and an ampersand, which would split a form field
        // if it were posted unescaped.
        services().cookie->createNewUser("Zoë & Ann", ACCESS_ID);
        m_subscription = services().bus.subscribe(events::API, [this](CustomEvent& event) { m_notices.push_back(event.params); });
    }

    // The callback holds this fixture's address, so it must leave the bus before the fixture is
    // destroyed.
    void TearDown() override { services().bus.unsubscribe(m_subscription); }

    // Call this before checking an answer or a notice; until then getData may still say "loading".
    static void deliver() { engine::TaskQueue::main().waitIdle(); }

    testing::FakeTournamentService m_service;
    // Must stay declared after m_service, because members are initialised in declaration order and
    // this one needs the service's address.
    APIHandler m_api{m_service.url()};
    std::vector<json> m_notices;

private:
    Services::Bus::SubscriptionId m_subscription = 0;
};

TEST_F(APIHandlerTest, ApiLoadPostsTheCallersFieldsWithPlatformVersionAndProfile)
{
    const json response = {{"code", "OK"}, {"response", {{"tournament", {{"id", 7}}}}}};
    m_service.answer("tournament-info", response);
    json fields = {{"fullData", 1}};
    // An id that was never asked for reads as "none"; it then turns to "loading" and at last to
    // the answer itself.
    EXPECT_EQ(m_api.getData("info"), "none");
    m_api.apiLoad("info", "tournament-info", fields);
    EXPECT_EQ(fields["id"], ACCESS_ID) << "the caller's record itself carries the added fields";
    EXPECT_EQ(m_api.getData("info"), "loading");
    deliver();

    const auto request = m_service.last("tournament-info");
    // The whole map is compared, so an extra field would fail too. The number 1 given as fullData
    // arrives as the text "1".
    const std::map<std::string, std::string> expected = {
        {"fullData", "1"}, {"platform", "linuxtest-sdl"}, {"version", "2.5"}, {"id", ACCESS_ID}, {"name", "Zoë & Ann"}};
    EXPECT_EQ(request.fields, expected);
    EXPECT_EQ(m_api.getData("info"), response);
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0], json({{"method", events::method::COMPLETE}, {"id", "info"}, {"data", response}}));
}

TEST_F(APIHandlerTest, WithoutUserDataNoProfileFieldsAreSent)
{
    m_service.answerOK("tournament-list", {{"items", json::array()}});
    json fields = json::object();
    m_api.apiLoad("list", "tournament-list", fields, false);
    deliver();
    const auto request = m_service.last("tournament-list");
    EXPECT_EQ(request.action, "tournament-list");
    EXPECT_FALSE(request.fields.contains("id"));
    EXPECT_FALSE(request.fields.contains("name"));
    EXPECT_TRUE(request.fields.contains("platform"));
}

TEST_F(APIHandlerTest, FailedAnswersAreErrorsAndNeverComplete)
{
    // dataAfter tells the two kinds of failure apart: an answer that arrived but could not be
    // parsed leaves an empty object, while a load that failed puts the id back to "none".
    struct Case {
        const char* name;
        std::function<void(testing::FakeTournamentService&)> setUp;
        const char* subType;
        json dataAfter;
    };
    const std::vector<Case> cases = {
        {"not JSON", [](auto& s) { s.answerText("tournament-info", "<html>Oops</html>"); }, events::subType::PROCESS_FAILED,
         json::object()},
        {"empty answer", [](auto& s) { s.answerText("tournament-info", ""); }, events::subType::PROCESS_FAILED, json::object()},
        {"HTTP error", [](auto& s) { s.refuse("tournament-info", 500); }, events::subType::LOAD_FAILED, "none"},
        {"unknown action", [](auto&) {}, events::subType::LOAD_FAILED, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own service and handler, so nothing held for "info" carries over. The
        // notices belong to the fixture and have to be cleared by hand.
        testing::FakeTournamentService service;
        c.setUp(service);
        APIHandler api(service.url());
        m_notices.clear();
        json fields = {{"fullData", 0}};
        api.apiLoad("info", "tournament-info", fields);
        deliver();
        ASSERT_EQ(m_notices.size(), 1u);
        EXPECT_EQ(m_notices[0], json({{"method", events::method::ERROR}, {"id", "info"}, {"subType", c.subType}}));
        EXPECT_EQ(api.getData("info"), c.dataAfter);
    }
}

TEST_F(APIHandlerTest, AnAddressThatIsNotWebIsAFailedLoad)
{
    // The scheme is refused like a failed load, and the notice still comes through the queue,
    // hence the deliver().
    APIHandler api("file:///etc/");
    json fields = json::object();
    api.apiLoad("info", "passwd", fields);
    deliver();
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0]["subType"], events::subType::LOAD_FAILED);
}

TEST_F(APIHandlerTest, AddItemOfAnExistingIdWithoutForceDoesNothing)
{
    m_service.answer("a", json{{"n", 1}});
    m_service.answer("b", json{{"n", 2}});
    m_api.addItem("data", "x", m_service.url() + "a.php");
    // The id "x" is already taken by the first call, so this one posts nothing even though its
    // address differs.
    m_api.addItem("data", "x", m_service.url() + "b.php");
    deliver();
    EXPECT_EQ(m_service.count("b"), 0);
    EXPECT_EQ(m_api.getData("x"), json({{"n", 1}}));
    // The last argument forces the load, so b's answer replaces the one held for "x".
    m_api.addItem("data", "x", m_service.url() + "b.php", json::object(), "main", false, true);
    deliver();
    EXPECT_EQ(m_api.getData("x"), json({{"n", 2}}));
}

TEST_F(APIHandlerTest, AnAnswerToAReplacedRequestChangesNothing)
{
    // The answer repeats the fullData it was asked with, which shows whose answer was kept.
    m_service.answer("tournament-info", [](const testing::FakeTournamentService::Request& request) {
        return json{{"asked", request.fields.at("fullData")}};
    });
    json first = {{"fullData", 0}};
    json second = {{"fullData", 1}};
    m_api.apiLoad("info", "tournament-info", first);
    m_api.apiLoad("info", "tournament-info", second);
    // Both answers come in, but only the second belongs to the request now held for "info", so
    // there is one notice and it says "1".
    deliver();
    EXPECT_EQ(m_service.count("tournament-info"), 2) << "the earlier request is not cancelled";
    EXPECT_EQ(m_api.getData("info"), json({{"asked", "1"}}));
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0]["data"], json({{"asked", "1"}}));
}

TEST_F(APIHandlerTest, EmptyingAQueueForgetsItsItemsAndSilencesTheirAnswers)
{
    m_service.answer("a", json{{"n", 1}});
    m_api.addItem("data", "kept", m_service.url() + "a.php", json::object(), "temp");
    // No queue is named, so this item goes to "main" and is forgotten below, while "kept" sits in
    // "temp" and survives.
    m_api.addItem("data", "gone", m_service.url() + "a.php");
    m_api.emptyQueue("main");
    EXPECT_EQ(m_api.getData("gone"), "none");
    // The forgotten item's request was already started; its answer must neither bring the id back
    // nor raise a notice.
    deliver();
    EXPECT_EQ(m_api.getData("gone"), "none");
    EXPECT_EQ(m_api.getData("kept"), json({{"n", 1}}));
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0]["id"], "kept");
}

TEST_F(APIHandlerTest, AnImageKeepsTheAnswersBytes)
{
    // The length is given because the bytes end in a zero, where a plain C string would stop one
    // byte short.
    m_service.answerText("logo", std::string("\x89PNG\r\n\x1a\n\0", 9));
    m_api.addItem("image", "logo", m_service.url() + "logo.php", json::object(), "temp");
    deliver();
    const json data = m_api.getData("logo");
    // JSON text must be UTF-8 and 0x89 cannot begin a UTF-8 character, so the bytes are held as a
    // binary value.
    ASSERT_TRUE(data.is_binary());
    EXPECT_EQ(data.get_binary().size(), 9u);
    EXPECT_EQ(data.get_binary()[0], 0x89);
}

} // namespace
} // namespace glimmet
