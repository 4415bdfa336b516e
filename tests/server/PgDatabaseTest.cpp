// The PostgreSQL backend's own parts: placeholder numbering, URLs in messages, a refused
// connection, and pooled connections that the database ended.
#include "server/PgDatabase.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace glimmet::server {
namespace {

TEST(PgDatabaseTest, PlaceholdersAreNumberedOnlyOutsideQuotesAndComments)
{
    const std::string text = "x";
    struct Case {
        const char* sql;
        std::vector<SqlValue> params;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT ?", {1LL}, "SELECT $1::bigint"},
        {"? ? ?", {text, 0.5, nullptr}, "$1 $2::double precision $3"},
        {"'?' ? 'it''s ?'", {text}, "'?' $1 'it''s ?'"},
        {"\"col?\" = ?", {text}, "\"col?\" = $1"},
        {"E'\\'?' ?", {text}, "E'\\'?' $1"},
        {"-- ?\n?", {text}, "-- ?\n$1"},
        {"/* /* ? */ ? */ ?", {text}, "/* /* ? */ ? */ $1"},
        {"$$ ? $$ ?", {text}, "$$ ? $$ $1"},
        {"$tag$ ? $ ? $tag$ ?", {text}, "$tag$ ? $ ? $tag$ $1"},
        {"note$x ?", {text}, "note$x $1"},
        {"'unclosed ?", {}, "'unclosed ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(PgDatabase::numberPlaceholders(c.sql, c.params), c.expected);
    }
    EXPECT_THROW(PgDatabase::numberPlaceholders("? ?", {text}), std::invalid_argument);
    EXPECT_THROW(PgDatabase::numberPlaceholders("'?'", {text}), std::invalid_argument);
}

TEST(PgDatabaseTest, MessagesShowTheUrlWithoutItsPassword)
{
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://glimmet:s3cret@db:5432/glimmet", "postgresql://glimmet:***@db:5432/glimmet"},
        {"postgresql://glimmet:p%40ss@db/glimmet?sslmode=require", "postgresql://glimmet:***@db/glimmet?sslmode=require"},
        {"postgresql://db/glimmet?user=g&password=s3cret&sslmode=require", "postgresql://db/glimmet?user=g&password=***&sslmode=require"},
        {"postgresql://glimmet@db/glimmet", "postgresql://glimmet@db/glimmet"},
        {"postgresql://db:5432/glimmet", "postgresql://db:5432/glimmet"},
    };
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(PgDatabase::redactedUrl(url), expected);
    }
}

TEST(PgDatabaseTest, AUrlThatCannotConnectFailsClearlyWithoutThePassword)
{
    // Nothing listens on port 1, so the refusal comes at once.
    try {
        openDatabase("postgresql://glimmet:s3cret-word@127.0.0.1:1/glimmet");
        FAIL() << "the connection should have failed";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("cannot connect to PostgreSQL at postgresql://glimmet:***@127.0.0.1:1/glimmet"), std::string::npos)
            << message;
        EXPECT_EQ(message.find("s3cret-word"), std::string::npos) << message;
    }
}

TEST(PgDatabaseTest, PooledConnectionsTheServerEndedAreReplaced)
{
    const char* url = std::getenv("GLIMMET_TEST_DATABASE");
    if (!url || !std::string_view(url).starts_with("postgres")) {
        GTEST_SKIP() << "GLIMMET_TEST_DATABASE names no PostgreSQL database";
    }
    PgDatabase db(url, 4);
    // Fill the pool: four transactions at once each hold a connection.
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] { db.transaction([](SqlSession& session) { session.query("SELECT pg_sleep(0.05)"); }); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    const char* others = "FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() AND usename = current_user";
    db.transaction([&](SqlSession& session) { session.query(std::string("SELECT pg_terminate_backend(pid) ") + others); });
    // Ending a backend is asynchronous: wait until they are gone, so that none dies half-way
    // through a later transaction.
    for (long long left = 1; left > 0;) {
        db.transaction([&](SqlSession& session) { left = std::get<long long>(session.query(std::string("SELECT COUNT(*) ") + others).at(0).at(0)); });
    }
    for (int i = 0; i < 8; ++i) {
        std::vector<SqlRow> rows;
        db.transaction([&](SqlSession& session) { rows = session.query("SELECT ?", {std::to_string(i)}); });
        EXPECT_EQ(rows, std::vector<SqlRow>{{std::to_string(i)}});
    }
}

} // namespace
} // namespace glimmet::server
