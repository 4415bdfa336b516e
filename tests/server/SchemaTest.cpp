// Upgrading the service's database: from empty, from an older layout, refusing a newer one, and never half-way.
#include "server/Schema.hpp"
#include "server/SqliteDatabase.hpp"
#include "server/support/TestDatabase.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace glimmet::server {
namespace {

long long count(Database& database, const std::string& sql)
{
    long long result = -1;
    database.transaction([&](SqlSession& session) { result = std::get<long long>(session.query(sql).at(0).at(0)); });
    return result;
}

int storedVersion(Database& database)
{
    int version = -1;
    database.transaction([&](SqlSession& session) { version = Schema::version(session); });
    return version;
}

TEST(SchemaTest, AnEmptyDatabaseIsVersionZeroAndGetsTheCurrentTables)
{
    test::TestDatabase testDatabase;
    const auto database = testDatabase.open();
    EXPECT_EQ(Schema::upgrade(*database), 0);
    EXPECT_EQ(storedVersion(*database), Schema::steps().back().version);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) FROM tournaments"), 0);
}

TEST(SchemaTest, AStartOnAnUpToDateDatabaseKeepsItsRows)
{
    test::TestDatabase testDatabase;
    Schema::upgrade(*testDatabase.open());
    testDatabase.open()->transaction([](SqlSession& session) {
        session.query("INSERT INTO players (player_key, name) VALUES (?, ?)", {std::string("k"), std::string("Ann")});
    });
    const auto again = testDatabase.open();
    EXPECT_EQ(Schema::upgrade(*again), Schema::steps().back().version);
    EXPECT_EQ(count(*again, "SELECT COUNT(*) FROM players"), 1);
}

TEST(SchemaTest, AnOlderLayoutIsUpgradedWithItsRowsKept)
{
    test::TestDatabase testDatabase;
    const auto database = testDatabase.open();
    Schema::upgrade(*database);
    database->transaction([](SqlSession& session) {
        session.query("INSERT INTO players (player_key, name) VALUES (?, ?)", {std::string("k"), std::string("Ann")});
    });

    auto steps = Schema::steps();
    const int next = steps.back().version + 1;
    steps.push_back({next, [](SqlSession& session, Database::Dialect) {
                         session.query("ALTER TABLE players ADD COLUMN country TEXT");
                         session.query("UPDATE players SET country = ?", {std::string("none")});
                     }});
    EXPECT_EQ(Schema::upgrade(*database, steps), next - 1);
    EXPECT_EQ(storedVersion(*database), next);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) FROM players WHERE name = 'Ann' AND country = 'none'"), 1);
}

TEST(SchemaTest, AFailingStepLeavesTheDatabaseAsItWas)
{
    test::TestDatabase testDatabase;
    const auto database = testDatabase.open();
    auto steps = Schema::steps();
    steps.push_back({steps.back().version + 1, [](SqlSession& session, Database::Dialect) {
                         session.query("ALTER TABLE players ADD COLUMN country TEXT");
                         throw std::runtime_error("step failed");
                     }});
    EXPECT_THROW(Schema::upgrade(*database, steps), std::runtime_error);
    EXPECT_EQ(storedVersion(*database), 0);
}

TEST(SchemaTest, ANewerDatabaseIsRefusedAndLeftUntouched)
{
    test::TestDatabase testDatabase;
    const auto database = testDatabase.open();
    Schema::upgrade(*database);
    const int newer = Schema::steps().back().version + 1;
    database->transaction([&](SqlSession& session) {
        session.query("UPDATE schema_version SET version = ?", {static_cast<long long>(newer)});
        session.query("INSERT INTO players (player_key, name) VALUES (?, ?)", {std::string("k"), std::string("Ann")});
    });
    EXPECT_THROW(Schema::upgrade(*database), Schema::TooNew);
    EXPECT_EQ(storedVersion(*database), newer);
    EXPECT_EQ(count(*database, "SELECT COUNT(*) FROM players"), 1);
}

TEST(SqliteDatabaseTest, AFileThatIsNotADatabaseIsNamedInTheError)
{
    test::TestDatabase testDatabase;
    const auto path = testDatabase.folder() / "notes.txt";
    std::ofstream(path) << "these are not the tables you are looking for, padded well past one page of text "
                        << std::string(4096, 'x');
    try {
        openDatabase("sqlite:" + path.string());
        FAIL() << "a text file opened as a database";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

TEST(SqliteDatabaseTest, UnknownUrlsAreRefusedWithoutShowingThem)
{
    try {
        openDatabase("mysql://user:secret@host/db");
        FAIL() << "an unknown scheme opened";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace glimmet::server
