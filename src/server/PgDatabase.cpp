// The service's storage on PostgreSQL: placeholders numbered, values bound, result columns read by type.
#include "server/PgDatabase.hpp"

#include <pqxx/pqxx>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace glimmet::server {

namespace {

// Type oids from PostgreSQL's pg_type catalogue; stable across versions.
constexpr pqxx::oid BOOL_OID = 16;
constexpr pqxx::oid INT8_OID = 20;
constexpr pqxx::oid INT2_OID = 21;
constexpr pqxx::oid INT4_OID = 23;
constexpr pqxx::oid FLOAT4_OID = 700;
constexpr pqxx::oid FLOAT8_OID = 701;
constexpr pqxx::oid NUMERIC_OID = 1700;

bool identifierChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '_' || u >= 0x80;
}

// End of a quoted piece that starts at `start`; a doubled quote stays inside, and so does a
// backslashed character in an E'...' string. An unclosed quote runs to the end: the server
// then reports the syntax error.
std::size_t quotedEnd(std::string_view sql, std::size_t start, char quote, bool backslashEscapes)
{
    for (std::size_t i = start + 1; i < sql.size(); ++i) {
        if (backslashEscapes && sql[i] == '\\') {
            ++i;
        } else if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                ++i;
            } else {
                return i + 1;
            }
        }
    }
    return sql.size();
}

// Block comments nest in PostgreSQL.
std::size_t blockCommentEnd(std::string_view sql, std::size_t start)
{
    int depth = 0;
    for (std::size_t i = start; i + 1 < sql.size(); ++i) {
        if (sql[i] == '/' && sql[i + 1] == '*') {
            ++depth;
            ++i;
        } else if (sql[i] == '*' && sql[i + 1] == '/') {
            ++i;
            if (--depth == 0) {
                return i + 1;
            }
        }
    }
    return sql.size();
}

// A $tag$...$tag$ string when one starts here, else nullopt ("$1" is a parameter, not a tag).
std::optional<std::size_t> dollarQuotedEnd(std::string_view sql, std::size_t start)
{
    std::size_t i = start + 1;
    while (i < sql.size() && identifierChar(sql[i])) {
        ++i;
    }
    if (i >= sql.size() || sql[i] != '$' || (i > start + 1 && sql[start + 1] >= '0' && sql[start + 1] <= '9')) {
        return std::nullopt;
    }
    const std::string_view tag = sql.substr(start, i + 1 - start);
    const std::size_t close = sql.find(tag, i + 1);
    return close == std::string_view::npos ? sql.size() : close + tag.size();
}

std::string numberText(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

SqlValue fieldValue(const pqxx::field& field, pqxx::oid type)
{
    if (field.is_null()) {
        return nullptr;
    }
    switch (type) {
    case INT2_OID:
    case INT4_OID:
    case INT8_OID:
        return field.as<long long>();
    case BOOL_OID:
        return field.as<bool>() ? 1LL : 0LL;
    case FLOAT4_OID:
    case FLOAT8_OID:
    case NUMERIC_OID:
        return field.as<double>();
    default:
        return std::string(field.c_str(), field.size());
    }
}

// Transactions are serializable: PostgreSQL lets them run at once and fails one of two that
// collide, and that one runs again. Around every transaction of every instance on the database
// a connection also holds this lock, shared; after ATTEMPTS_TOGETHER collisions a transaction
// holds it exclusive and so runs alone, where nothing can collide with it: a hot row (every save
// of a tournament reads its ranking) cannot starve anyone. The lock is taken before the
// transaction begins, since a serializable transaction reads the database as it stood at its
// first statement: one that waited for the lock inside would read what was there before it
// waited. Advisory locks are per database, so other databases on the same server are not held
// up. The key is "glimmet" in ASCII.
using Work = pqxx::transaction<pqxx::serializable>;
constexpr long long TRANSACTION_LOCK = 0x676c696d6d6574;
constexpr int ATTEMPTS_TOGETHER = 3;
constexpr int LOCK_TIMEOUT_MS = 10000;

// Where the password sits in a URL: [begin, end) of its text, or nullopt.
std::optional<std::pair<std::size_t, std::size_t>> passwordSpan(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t authorityEnd = std::min(url.find_first_of("/?", authority), url.size());
    const std::size_t at = url.rfind('@', authorityEnd);
    if (at != std::string::npos && at >= authority) {
        const std::size_t colon = url.find(':', authority);
        if (colon < at) {
            return std::make_pair(colon + 1, at);
        }
    }
    for (std::size_t key = url.find("password=", authorityEnd); key != std::string::npos;
         key = url.find("password=", key + 1)) {
        if (url[key - 1] == '?' || url[key - 1] == '&') {
            const std::size_t begin = key + 9;
            return std::make_pair(begin, std::min(url.find('&', begin), url.size()));
        }
    }
    return std::nullopt;
}

} // namespace

struct PgDatabase::Connection {
    explicit Connection(const std::string& url) : m_pq(url) {}
    pqxx::connection m_pq;
    // The statements prepared on this connection, by their text.
    std::unordered_map<std::string, std::string> m_prepared;
};

class PgDatabase::Session final : public SqlSession {
public:
    Session(pqxx::transaction_base& work, Connection& connection) : m_work(work), m_connection(connection) {}

    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params) override
    {
        const std::string statement = PgDatabase::numberPlaceholders(sql, params);
        std::vector<std::optional<std::string>> texts;
        texts.reserve(params.size());
        for (const SqlValue& param : params) {
            texts.push_back(std::visit(
                [](const auto& value) -> std::optional<std::string> {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>) {
                        return std::nullopt;
                    } else if constexpr (std::is_same_v<T, long long>) {
                        return std::to_string(value);
                    } else if constexpr (std::is_same_v<T, double>) {
                        return numberText(value);
                    } else {
                        // Values travel as C strings, and PostgreSQL text cannot hold NUL anyway.
                        if (value.find('\0') != std::string::npos) {
                            throw std::invalid_argument("a text value holds a NUL character, which PostgreSQL cannot store");
                        }
                        return value;
                    }
                },
                param));
        }
        std::vector<const char*> values;
        values.reserve(texts.size());
        for (const auto& text : texts) {
            values.push_back(text ? text->c_str() : nullptr);
        }

        // Prepared once per connection, so PostgreSQL plans each statement once rather than on
        // every call. The texts come from the service's code, never from input: the set stays small.
        auto& prepared = m_connection.m_prepared;
        auto found = prepared.find(statement);
        if (found == prepared.end()) {
            const std::string name = "glimmet_" + std::to_string(prepared.size());
            m_connection.m_pq.prepare(name, statement);
            found = prepared.emplace(statement, name).first;
        }
        const pqxx::result result = m_work.exec_prepared(found->second, pqxx::prepare::make_dynamic_params(values));
        const auto columns = result.columns();
        std::vector<pqxx::oid> types(columns);
        for (pqxx::row::size_type c = 0; c < columns; ++c) {
            types[c] = result.column_type(c);
        }
        std::vector<SqlRow> rows;
        rows.reserve(result.size());
        for (const pqxx::row& row : result) {
            SqlRow& out = rows.emplace_back();
            out.reserve(columns);
            for (pqxx::row::size_type c = 0; c < columns; ++c) {
                out.push_back(fieldValue(row[c], types[c]));
            }
        }
        return rows;
    }

private:
    pqxx::transaction_base& m_work;
    Connection& m_connection;
};

class PgDatabase::Lease {
public:
    explicit Lease(PgDatabase& db) : m_db(db)
    {
        std::unique_lock lock(db.m_mutex);
        db.m_released.wait(lock, [&] { return !db.m_idle.empty() || db.m_open < db.m_poolSize; });
        if (!db.m_idle.empty()) {
            m_connection = std::move(db.m_idle.back());
            db.m_idle.pop_back();
            m_reused = true;
            return;
        }
        ++db.m_open;
        lock.unlock();
        try {
            m_connection = db.connect();
        } catch (...) {
            forget();
            throw;
        }
    }

    ~Lease()
    {
        if (!m_connection || !m_connection->m_pq.is_open()) {
            forget();
            return;
        }
        std::lock_guard lock(m_db.m_mutex);
        m_db.m_idle.push_back(std::move(m_connection));
        m_db.m_released.notify_one();
    }

    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Connection& connection() { return *m_connection; }
    // Taken from the pool rather than opened for this call: it may have died while it waited.
    bool reused() const { return m_reused; }
    void discard() { m_connection.reset(); }

private:
    void forget()
    {
        std::lock_guard lock(m_db.m_mutex);
        --m_db.m_open;
        m_db.m_released.notify_one();
    }

    PgDatabase& m_db;
    std::unique_ptr<Connection> m_connection;
    bool m_reused = false;
};

PgDatabase::PgDatabase(const std::string& url, std::size_t poolSize) : m_url(url), m_poolSize(std::max<std::size_t>(poolSize, 1))
{
    if (const auto span = passwordSpan(url)) {
        m_password = url.substr(span->first, span->second - span->first);
    }
    m_idle.push_back(connect());
    m_open = 1;
}

PgDatabase::~PgDatabase() = default;

std::unique_ptr<PgDatabase::Connection> PgDatabase::connect() const
{
    try {
        auto connection = std::make_unique<Connection>(m_url);
        // Notices such as "table does not exist, skipping" are not the service's log lines.
        connection->m_pq.set_variable("client_min_messages", "warning");
        // A transaction that waited this long for the others has met a fault (one that never
        // ends, a transaction begun inside another): it fails, as one does on SQLite after its
        // busy timeout, rather than hanging the request thread for good.
        connection->m_pq.set_variable("lock_timeout", std::to_string(LOCK_TIMEOUT_MS));
        return connection;
    } catch (const std::exception& e) {
        std::string reason = e.what();
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
        if (!m_password.empty()) {
            for (std::size_t at = reason.find(m_password); at != std::string::npos; at = reason.find(m_password, at)) {
                reason.replace(at, m_password.size(), "***");
            }
        }
        throw std::runtime_error("cannot connect to PostgreSQL at " + redactedUrl(m_url) + ": " + reason);
    }
}

void PgDatabase::transaction(const std::function<void(SqlSession&)>& fn)
{
    for (int attempt = 1;;) {
        Lease lease(*this);
        const bool alone = attempt > ATTEMPTS_TOGETHER;
        try {
            pqxx::nontransaction(lease.connection().m_pq)
                .exec_params(alone ? "SELECT pg_advisory_lock($1)" : "SELECT pg_advisory_lock_shared($1)", TRANSACTION_LOCK);
        } catch (const pqxx::broken_connection&) {
            lease.discard();
            // Nothing has run yet, so a pooled connection that died while idle (a database
            // restart) is simply replaced; a fresh one that cannot begin is a real failure.
            if (lease.reused()) {
                continue;
            }
            throw;
        }
        try {
            Work work(lease.connection().m_pq);
            Session session(work, lease.connection());
            fn(session);
            work.commit();
        } catch (const pqxx::transaction_rollback& e) {
            // A collision undid the whole transaction, so it may run again; a commit whose
            // outcome is unknown (statement_completion_unknown) may not.
            const bool collided = dynamic_cast<const pqxx::serialization_failure*>(&e) || dynamic_cast<const pqxx::deadlock_detected*>(&e);
            if (!unlock(lease, alone) || alone || !collided) {
                throw;
            }
            ++attempt;
            continue;
        } catch (...) {
            unlock(lease, alone);
            throw;
        }
        unlock(lease, alone);
        return;
    }
}

bool PgDatabase::unlock(Lease& lease, bool exclusive)
{
    try {
        pqxx::nontransaction(lease.connection().m_pq)
            .exec_params(exclusive ? "SELECT pg_advisory_unlock($1)" : "SELECT pg_advisory_unlock_shared($1)", TRANSACTION_LOCK);
        return true;
    } catch (const std::exception&) {
        // The server lets go of a closed connection's locks, so closing it can never leave the
        // lock held by a connection back in the pool.
        lease.discard();
        return false;
    }
}

std::string PgDatabase::numberPlaceholders(std::string_view sql, const std::vector<SqlValue>& params)
{
    std::string out;
    out.reserve(sql.size() + params.size() * 20);
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const char after = i + 1 < sql.size() ? sql[i + 1] : '\0';
        std::size_t end = i + 1;
        if (c == '\'') {
            const bool escapes = i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') && (i < 2 || !identifierChar(sql[i - 2]));
            end = quotedEnd(sql, i, '\'', escapes);
        } else if (c == '"') {
            end = quotedEnd(sql, i, '"', false);
        } else if (c == '-' && after == '-') {
            end = std::min(sql.find('\n', i), sql.size());
        } else if (c == '/' && after == '*') {
            end = blockCommentEnd(sql, i);
        } else if (c == '$' && (i == 0 || !identifierChar(sql[i - 1]))) {
            end = dollarQuotedEnd(sql, i).value_or(i + 1);
        } else if (c == '?') {
            if (next == params.size()) {
                throw std::invalid_argument("the statement has more \"?\" placeholders than the " + std::to_string(params.size()) +
                                            " values bound");
            }
            out += '$';
            out += std::to_string(++next);
            if (std::holds_alternative<long long>(params[next - 1])) {
                out += "::bigint";
            } else if (std::holds_alternative<double>(params[next - 1])) {
                out += "::double precision";
            }
            ++i;
            continue;
        }
        out.append(sql.substr(i, end - i));
        i = end;
    }
    if (next != params.size()) {
        throw std::invalid_argument("the statement has " + std::to_string(next) + " \"?\" placeholders but " +
                                    std::to_string(params.size()) + " values are bound");
    }
    return out;
}

std::string PgDatabase::redactedUrl(const std::string& url)
{
    std::string out = url;
    if (const auto span = passwordSpan(url)) {
        out.replace(span->first, span->second - span->first, "***");
    }
    return out;
}

std::unique_ptr<Database> openPostgres(const std::string& url)
{
    return std::make_unique<PgDatabase>(url);
}

} // namespace glimmet::server
