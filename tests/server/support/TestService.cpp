// The in-process service of the server tests and the fields every request carries.
#include "server/support/TestService.hpp"

#include "core/GridData.hpp"
#include "server/Content.hpp"

#include <httplib.h>

#include <cstdio>
#include <fstream>

namespace glimmet::server::test {

std::string TestService::playerId(int n)
{
    // The text is always 36 characters: twelve upper-case hex digits hold any int, so playerId(17)
    // ends in 000000000011. With the terminator it fits the 40.
    char id[40];
    std::snprintf(id, sizeof id, "0000ABCD-0000-4000-8000-%012X", n);
    return id;
}

// Writes the smallest content the service can load: a grid of 5 columns and 4 rows and a
// dictionary of two words, whose lengths 3 and 4 lie within the 3 to 6 letters allowed.
std::filesystem::path TestService::writeAssets(const std::filesystem::path& folder)
{
    const auto assets = folder / "assets";
    std::filesystem::create_directories(assets / "dictionaries" / LANGUAGE);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(assets / "config.xml") << R"(<xml><config>
        <item id="grid-columns">5</item>
        <item id="grid-rows">4</item>
        <item id="letter-distribution">0,0</item>
        <item id="default-setting-diagonals">1</item>
        <item id="default-setting-multipliers">0</item>
        <item id="default-setting-wordMultiply">0</item>
        <item id="default-setting-wordRepeat">0</item>
        <item id="default-setting-bonusKeyword">0</item>
        <item id="default-setting-bonusFlush">0</item>
        <item id="default-setting-minWordLength">3</item>
        <item id="default-setting-maxWordLength">6</item>
        <item id="default-setting-minWordMultiplyLength">5</item>
        <item id="default-setting-minFlushLength">3</item>
        <item id="default-setting-time">60</item>
    </config><achievements/></xml>)";
    std::ofstream(assets / "dictionaries" / LANGUAGE / "tiny_aff.aff") << "SET UTF-8\n";
    // A Hunspell .dic file begins with its number of words, so the 2 must change when words are
    // added.
    std::ofstream(assets / "dictionaries" / LANGUAGE / "tiny_dic.dic") << "2\naaa\naaaa\n";
    return assets;
}

// Only prepares the configuration. Nothing runs until start(), which lets a fixture change
// m_config first.
TestService::TestService()
{
    m_config.assets = writeAssets(m_database.folder());
    m_config.port = 0;
    m_config.threads = 4;
    m_config.writesPerMinute = 1000;
    // The numbers the tests calculate with: a tournament every 3600 s and a game of 60 s.
    m_config.cycles = {{1, 3600, 60, "", ""}};
}

TestService::~TestService()
{
    // Needed even when a test fails halfway, because destroying a std::thread that is still
    // joinable ends the process.
    stop();
}

void TestService::start()
{
    const auto content = Content::load((m_config.assets / "config.xml").string(), (m_config.assets / "dictionaries").string());
    m_open = m_database.open();
    m_service = std::make_unique<TournamentService>(*m_open, content, m_config, m_clock);
    m_http = std::make_unique<HttpServer>(*m_service, m_config.threads);
    // Port 0 lets the system pick a free one. Binding before the thread starts means m_port is
    // known before the first request, and it may differ after a restart.
    m_port = m_http->bind("127.0.0.1", 0);
    m_thread = std::thread([this] { m_http->run(); });
    // Holds the caller until the server is up, so that neither a request nor a stop() can come
    // before run() has got going.
    while (!m_http->running())
        std::this_thread::yield();
}

void TestService::stop()
{
    // Makes a second call harmless, as when a test has stopped the service and the destructor does
    // so again.
    if (!m_http)
        return;
    m_http->stop();
    m_thread.join();
    // Torn down in the reverse order of start(): the server was built on the service, and the
    // service on the open database.
    m_http.reset();
    m_service.reset();
    m_open.reset();
}

Reply TestService::raw(const std::string& method, const std::string& path, const std::string& body) const
{
    httplib::Client client("127.0.0.1", m_port);
    httplib::Result result = method == "GET" ? client.Get(path.c_str())
                                             : client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    Reply reply;
    // No answer at all fails the test here, and the caller gets a Reply with nothing filled in.
    if (!result) {
        ADD_FAILURE() << method << " " << path << " got no answer";
        return reply;
    }
    reply.status = result->status;
    reply.retryAfter = result->get_header_value("Retry-After");
    // With exceptions off, a body that is not JSON becomes a discarded value, which the next check
    // reports together with the text received.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_TRUE(reply.body.is_object() && reply.body.contains("code") && reply.body.contains("response")) << result->body;
    return reply;
}

Reply TestService::post(const std::string& action, Fields fields, int player) const
{
    // Fields are added after the caller's own; tests that pass their own name rely on that one
    // being the name the service keeps.
    fields.emplace("platform", "test");
    fields.emplace("version", "1");
    fields.emplace("id", playerId(player));
    fields.emplace("name", "Player " + std::to_string(player));
    httplib::Params params(fields.begin(), fields.end());
    // The encoding escapes control characters and broken UTF-8, so names made of such bytes reach
    // the service as the test wrote them.
    return raw("POST", "/" + action + ".php", httplib::detail::params_to_query_str(params));
}

std::pair<long long, long long> TestService::enter(int player, const std::string& language)
{
    const Reply info = post("tournament-info", {{"fullData", "1"}}, player);
    const long long tournament = info.response()["tournament"]["id"].get<long long>();
    const Reply init = post("tournament-entry-init", {{"tournament", std::to_string(tournament)}, {"dictionary", language}}, player);
    EXPECT_EQ(init.code(), "OK") << init.body;
    // The entry id is 0 when the remaining time is too short for a game.
    return {tournament, init.response()["tournament"]["entry-id"].get<long long>()};
}

Reply TestService::saveEntry(long long tournament, long long entry, long long score, const std::string& wordData, int player)
{
    return post("tournament-entry-save",
        {{"tournament", std::to_string(tournament)}, {"entry", std::to_string(entry)}, {"score", std::to_string(score)}, {"scoreData", wordData}},
        player);
}

long long TestService::replayedScore(long long tournament, long long entry, const std::string& wordData, int player)
{
    // Sends a score no game gives, so that the service refuses it and names the score its own
    // replay reached. The entry must be open and not yet saved; the refusal leaves it so, and the
    // real save can follow.
    const Reply probe = saveEntry(tournament, entry, -999999, wordData, player);
    EXPECT_EQ(probe.code(), "score-mismatch") << probe.body;
    return probe.response().value("replayed", -1LL);
}

} // namespace glimmet::server::test

namespace glimmet::server::test {

std::string TestService::word(long long timeMs, const std::string& letters, bool accepted, const std::vector<std::pair<int, int>>& tiles)
{
    // Zero means not asked yet. The length is fetched once, as player 0 and without opening an
    // entry, and then kept, so all grids in a test need columns of the same length.
    if (m_columnLength == 0) {
        const Reply info = post("tournament-info", {{"fullData", "1"}}, 0);
        const auto grid = core::GridData::parse(info.response()["tournament"]["grid"].get<std::string>());
        EXPECT_TRUE(grid.ok()) << grid.error;
        m_columnLength = grid.ok() ? static_cast<int>(grid.columns[0].size()) : 0;
    }
    std::string text = std::to_string(timeMs) + ":" + letters + ":" + (accepted ? "1" : "0");
    // Rows 0 to 3 count within the last four cells of a column, but the word data wants the index
    // in the whole column. With columns of 20, row 3 becomes 19, and three tiles there read
    // "2000:aaa:1:0:19:1:19:2:19".
    for (const auto& [column, row] : tiles)
        text += ":" + std::to_string(column) + ":" + std::to_string(m_columnLength - 4 + row);
    return text;
}

} // namespace glimmet::server::test
