// The service's storage in one SQLite file: pooled connections, cached statements, immediate transactions.
#include "server/SqliteDatabase.hpp"

#include <sqlite3.h>

#include <stdexcept>
#include <unordered_map>

namespace glimmet::server {

namespace {

// How long a transaction waits for another connection's write lock before it fails.
constexpr int BUSY_TIMEOUT_MS = 10000;

} // namespace

// Runs each transaction on a connection of its own and keeps the connection for later use.
// transaction() leases an idle connection or opens a new one, begins, hands it to the callback as
// its SqlSession, commits, and puts it back. The mutex guards just the idle list: a leased
// connection has left that list and belongs to one caller until it is returned. Each connection
// keeps its own cache of prepared statements, so those live exactly as long as it does.
class SqliteDatabase::Connection final : public SqlSession {
public:
    explicit Connection(const std::string& path)
    {
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use
        // one at once. Leasing ensures that by moving the pointer out of the pool.
        const int opened = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened != SQLITE_OK) {
            // A failed open usually still yields a handle that holds the detailed message, so it
            // is read before the close. The handle is null when SQLite could not allocate it, and
            // then the general text for the code serves.
            const std::string reason = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(opened);
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open the SQLite database \"" + path + "\": " + reason
                + " (check that its folder exists and is writable)");
        }
        sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
        try {
            // A file that is not a database fails here, on its first read.
            exec("PRAGMA journal_mode=WAL");
            // In WAL mode NORMAL syncs at checkpoints rather than at each commit: a power cut can
            // lose the latest commits but does not corrupt the file.
            exec("PRAGMA synchronous=NORMAL");
            // SQLite keeps this setting per connection, not in the file, so each new connection
            // has to turn it on.
            exec("PRAGMA foreign_keys=ON");
        } catch (const std::exception& e) {
            // The destructor does not run for an object whose constructor throws, so the handle is
            // closed here.
            close();
            throw std::runtime_error("cannot use \"" + path + "\" as a SQLite database: " + e.what());
        }
    }

    ~Connection() override { close(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string reason = message ? message : sqlite3_errmsg(m_db);
            sqlite3_free(message);
            throw std::runtime_error(reason);
        }
    }

    // Steps the statement to its end and copies every row out, so the result stays valid after the
    // reset. A statement that yields no rows gives an empty vector.
    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override
    {
        sqlite3_stmt* statement = prepared(sql);
        // Reset whatever happens, so the cached statement holds no lock and no old values.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{statement};

        // SQLite reads an unbound placeholder as NULL without complaint, so a wrong count is
        // refused before the statement runs.
        if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size()))
            throw std::invalid_argument("the statement has " + std::to_string(sqlite3_bind_parameter_count(statement))
                + " placeholders but " + std::to_string(params.size()) + " values were given: " + std::string(sql));
        for (std::size_t i = 0; i < params.size(); ++i)
            bind(statement, static_cast<int>(i) + 1, params[i]);

        std::vector<SqlRow> rows;
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE)
                return rows;
            if (step != SQLITE_ROW)
                throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_db) + " in: " + std::string(sql));
            SqlRow& row = rows.emplace_back();
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c)
                row.push_back(column(statement, c));
        }
    }

private:
    // The cache key is the exact SQL text, and entries stay until the connection closes. Values
    // therefore belong in the parameters: written into the text, each would add another statement.
    sqlite3_stmt* prepared(std::string_view sql)
    {
        const std::string key(sql);
        if (const auto found = m_statements.find(key); found != m_statements.end())
            return found->second;
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v3(m_db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(m_db) + " in: " + key);
        // Text with nothing but blanks or comments compiles without an error to a null statement.
        if (!statement)
            throw std::invalid_argument("no statement in: " + key);
        // The tail starts after the first statement. "SELECT 1; " leaves a blank and passes, while
        // "SELECT 1; SELECT 2" stops at the second S. The statement is not cached yet, so it is
        // finalized here before the throw.
        for (; tail && *tail; ++tail)
            if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != ';') {
                sqlite3_finalize(statement);
                throw std::invalid_argument("one statement per query, but more were given: " + key);
            }
        m_statements.emplace(key, statement);
        return statement;
    }

    static void bind(sqlite3_stmt* statement, int index, const SqlValue& value)
    {
        if (std::holds_alternative<std::nullptr_t>(value))
            sqlite3_bind_null(statement, index);
        else if (const auto* number = std::get_if<long long>(&value))
            sqlite3_bind_int64(statement, index, *number);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, index, *real);
        else {
            const auto& text = std::get<std::string>(value);
            // The length is passed explicitly, so text with a zero byte inside is bound whole.
            // TRANSIENT makes SQLite take its own copy.
            sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }

    static SqlValue column(sqlite3_stmt* statement, int c)
    {
        // The type is that of the value in this row, not the column's declared one, so one column
        // can give different alternatives from row to row.
        switch (sqlite3_column_type(statement, c)) {
        case SQLITE_INTEGER:
            return static_cast<long long>(sqlite3_column_int64(statement, c));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, c);
        case SQLITE_NULL:
            return nullptr;
        default: {
            // SQLite returns a null pointer for an empty blob. The bytes are copied because the
            // pointer is good only until the next step or reset.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
            return std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
        }
        }
    }

    // The statements go first: sqlite3_close() refuses to close a connection that still has
    // unfinalized ones.
    void close()
    {
        for (auto& [sql, statement] : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
    }

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

SqliteDatabase::SqliteDatabase(std::string path)
    : m_path(std::move(path))
{
    if (m_path.empty())
        throw std::runtime_error("the SQLite database URL names no file: write \"sqlite:PATH\"");
    // The first connection is opened at once, so a bad path fails at construction and not in the
    // first transaction.
    m_idle.push_back(std::make_unique<Connection>(m_path));
}

SqliteDatabase::~SqliteDatabase() = default;

// The new connection is opened outside the lock, so a slow open does not hold up other callers.
// Nothing caps the number: the pool grows to the most transactions that ran at once.
std::unique_ptr<SqliteDatabase::Connection> SqliteDatabase::lease()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            return connection;
        }
    }
    return std::make_unique<Connection>(m_path);
}

// The connection must have no transaction open, or the next BEGIN on it would fail.
void SqliteDatabase::giveBack(std::unique_ptr<Connection> connection)
{
    std::lock_guard lock(m_mutex);
    m_idle.push_back(std::move(connection));
}

void SqliteDatabase::transaction(const std::function<void(SqlSession&)>& fn)
{
    auto connection = lease();
    // IMMEDIATE takes the write lock at the start: a deferred transaction that reads and then
    // writes can meet another writer half-way and fail at once, busy timeout or not.
    connection->exec("BEGIN IMMEDIATE");
    try {
        fn(*connection);
        // The commit is inside the try block, so a commit that fails is rolled back like a
        // callback that throws.
        connection->exec("COMMIT");
    } catch (...) {
        bool rolledBack = true;
        try {
            connection->exec("ROLLBACK");
        } catch (const std::exception&) {
            // SQLite ends some transactions itself after a serious error such as a full disk.
            // ROLLBACK then fails as well, and the connection is closed when its pointer goes out
            // of scope.
            rolledBack = false;
        }
        // A connection that could not even roll back is dropped rather than pooled.
        if (rolledBack)
            giveBack(std::move(connection));
        // Passes on the exception that ended the transaction, not the one from a failed rollback.
        throw;
    }
    giveBack(std::move(connection));
}

} // namespace glimmet::server
