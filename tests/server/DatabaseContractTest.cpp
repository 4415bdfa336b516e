// What every storage backend keeps to, on the one GLIMMET_TEST_DATABASE names: value types, NULL,
// placeholders, RETURNING, rollback and transactions that run at once.
#include "server/Database.hpp"
#include "server/support/TestDatabase.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace glimmet::server {
namespace {

// Works through the Database interface alone, so the same tests hold for each backend. Only
// makeItems asks which dialect it is talking to.
class DatabaseContractTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, since run() works through m_db.
        m_db = m_database.open();
        // A shared database keeps what an earlier run left.
        run("DROP TABLE IF EXISTS contract_values");
        run("DROP TABLE IF EXISTS contract_items");
    }

    // Each call is a transaction of its own, finished when it returns, so a later call sees its
    // writes. Statements that must succeed or fail together need m_db->transaction directly.
    std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& params = {})
    {
        std::vector<SqlRow> rows;
        m_db->transaction([&](SqlSession& session) { rows = session.query(sql, params); });
        return rows;
    }

    long long count(const char* table)
    {
        // COUNT(*) gives one row with one column, and std::get throws if it is not a long long.
        // The table name is pasted into the SQL because a placeholder cannot stand for an
        // identifier, so pass literals only.
        return std::get<long long>(run(std::string("SELECT COUNT(*) FROM ") + table).at(0).at(0));
    }

    void makeItems()
    {
        // The dialects spell a self-numbering key differently. With either, inserts leave id out
        // and let the database assign it.
        const char* key = m_db->dialect() == Database::Dialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                                       : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
        run(std::string("CREATE TABLE contract_items (id ") + key + ", name TEXT NOT NULL, n INTEGER NOT NULL DEFAULT 0)");
    }

    // Declared before m_db and so destroyed after it: the database object goes before the helper
    // that opened it.
    test::TestDatabase m_database;
    std::unique_ptr<Database> m_db;
};

TEST_F(DatabaseContractTest, ValuesReadBackAsTheTypesTheirColumnsHold)
{
    // Three integer widths must come back as long long, three kinds of fraction as double and both
    // text types as string. 0.5 and 12.25 are exact in binary, so REAL and NUMERIC(10, 2) can hold
    // them without rounding.
    run("CREATE TABLE contract_values (small SMALLINT, whole INTEGER, big BIGINT, single REAL, wide DOUBLE PRECISION, "
        "fixed NUMERIC(10, 2), name VARCHAR(40), note TEXT)");
    // 2^53 + 1 is lost by any trip through a double; 0.1 + 0.2 by a trip through too few digits.
    const SqlRow values{7LL, -123456LL, 9007199254740993LL, 0.5, 0.1 + 0.2, 12.25, std::string("h\xC3\xA9llo \xE2\x9C\x93"),
                        std::string("it's a \"?\" -- and $1")};
    const std::string insert = "INSERT INTO contract_values VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    run(insert, values);
    // One null for each of the eight columns, so NULL is tried with each type.
    run(insert, SqlRow(values.size(), nullptr));

    // Databases differ on where NULL sorts by default; spelling it out keeps the row of values
    // first.
    const auto rows = run("SELECT * FROM contract_values ORDER BY whole NULLS LAST");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], values);
    EXPECT_EQ(rows[1], SqlRow(values.size(), nullptr));
}

TEST_F(DatabaseContractTest, LoneParametersComeBackAsBound)
{
    // No column lends these parameters a type, so it has to come from the bound value itself.
    const SqlRow values{42LL, 2.5, std::string("text"), nullptr};
    EXPECT_EQ(run("SELECT ?, ?, ?, ?", values), std::vector<SqlRow>{values});
    EXPECT_EQ(run("SELECT ? + 1", {41LL}), std::vector<SqlRow>{{42LL}});
}

TEST_F(DatabaseContractTest, QuestionMarksInQuotesAndCommentsAreNoPlaceholders)
{
    // Six question marks, but only the bare one before the first comment takes a value. The others
    // sit in a string, a quoted name, two comments and a string whose doubled quote must not end
    // it early. Counting them all would ask for six values and refuse the single 5.
    const auto rows = run("SELECT '?' AS \"a?\", ? /* ? */, 'it''s ?' -- ?\n", {5LL});
    EXPECT_EQ(rows, (std::vector<SqlRow>{{std::string("?"), 5LL, std::string("it's ?")}}));
}

TEST_F(DatabaseContractTest, PlaceholdersAndValuesThatDifferInCountAreRefused)
{
    // Too few values here, too many on the next line: both must be refused, not padded with NULL
    // or cut short.
    EXPECT_THROW(run("SELECT ?, ?", {1LL}), std::invalid_argument);
    EXPECT_THROW(run("SELECT ?", {1LL, 2LL}), std::invalid_argument);
}

TEST_F(DatabaseContractTest, ReturningGivesTheRowsWritten)
{
    makeItems();
    const auto first = run("INSERT INTO contract_items (name) VALUES (?) RETURNING id", {std::string("a")});
    const auto second = run("INSERT INTO contract_items (name) VALUES (?) RETURNING id, name", {std::string("b")});
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    const long long a = std::get<long long>(first[0].at(0));
    // Checks only that ids grow, not that they are consecutive.
    EXPECT_GT(std::get<long long>(second[0].at(0)), a);
    EXPECT_EQ(second[0].at(1), SqlValue(std::string("b")));

    EXPECT_EQ(run("UPDATE contract_items SET n = ? WHERE id = ? RETURNING name", {3LL, a}), std::vector<SqlRow>{{std::string("a")}});
    // An update that matches no row gives an empty result, and so does the next one, which does
    // change a row but has no RETURNING. Emptiness alone does not tell whether anything was
    // written.
    EXPECT_TRUE(run("UPDATE contract_items SET n = 4 WHERE id = ? RETURNING id", {a + 100}).empty());
    EXPECT_TRUE(run("UPDATE contract_items SET n = 5 WHERE id = ?", {a}).empty());
}

TEST_F(DatabaseContractTest, ATransactionThatThrowsLeavesNothingBehind)
{
    makeItems();
    // A type of its own shows that the callback's exception comes out as it was thrown, not
    // wrapped in a database error.
    struct Stop : std::runtime_error {
        Stop() : std::runtime_error("stop") {}
    };
    EXPECT_THROW(m_db->transaction([](SqlSession& session) {
        session.query("INSERT INTO contract_items (name) VALUES (?)", {std::string("gone")});
        throw Stop();
    }),
                 Stop);
    // Here the database fails, on a table that does not exist, after a valid insert. The error
    // type may differ by backend, so any exception will do.
    EXPECT_ANY_THROW(m_db->transaction([](SqlSession& session) {
        session.query("INSERT INTO contract_items (name) VALUES (?)", {std::string("gone")});
        session.query("INSERT INTO contract_missing (name) VALUES (?)", {std::string("x")});
    }));
    EXPECT_EQ(count("contract_items"), 0);

    // The connections that rolled back serve the next transactions as before.
    for (int i = 0; i < 10; ++i) {
        run("INSERT INTO contract_items (name) VALUES (?)", {std::string("kept")});
    }
    EXPECT_EQ(count("contract_items"), 10);
}

// Each transaction reads the counter and writes it back one higher: with transactions that
// interleave, two of them read the same value and an update is lost.
TEST_F(DatabaseContractTest, ConcurrentReadThenWriteTransactionsLoseNoUpdate)
{
    makeItems();
    run("INSERT INTO contract_items (name) VALUES ('counter')");
    constexpr int THREADS = 12;
    constexpr int EACH = 20;
    // Atomic because the threads count into it together.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                // An exception that left a thread's function would end the whole program, so it is
                // counted here and checked after the joins.
                try {
                    m_db->transaction([&](SqlSession& session) {
                        const auto rows = session.query("SELECT n FROM contract_items WHERE name = 'counter'");
                        const long long n = std::get<long long>(rows.at(0).at(0));
                        session.query("UPDATE contract_items SET n = ? WHERE name = 'counter'", {n + 1});
                        // i stays below 1000, so the number is unique: thread 3 in round 5 writes
                        // 3005. A step stored twice would raise the row count above the distinct
                        // count.
                        session.query("INSERT INTO contract_items (name, n) VALUES (?, ?)", {std::string("step"), t * 1000LL + i});
                    });
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    // 12 threads of 20 rounds make 240. A lower counter means that two transactions read the same
    // value.
    EXPECT_EQ(run("SELECT n FROM contract_items WHERE name = 'counter'"), std::vector<SqlRow>{{static_cast<long long>(THREADS * EACH)}});
    EXPECT_EQ(run("SELECT COUNT(*), COUNT(DISTINCT n) FROM contract_items WHERE name = 'step'"),
              (std::vector<SqlRow>{{static_cast<long long>(THREADS * EACH), static_cast<long long>(THREADS * EACH)}}));
}

} // namespace
} // namespace glimmet::server
