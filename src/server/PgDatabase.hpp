// The service's storage on PostgreSQL: a small pool of libpqxx connections shared by the request threads.
#pragma once

#include "server/Database.hpp"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace glimmet::server {

class PgDatabase final : public Database {
public:
    // Connects once straight away, so that a URL that cannot connect fails at start-up with
    // std::runtime_error (the password left out), not on the first request.
    explicit PgDatabase(const std::string& url, std::size_t poolSize = 8);
    ~PgDatabase() override;

    Dialect dialect() const override { return Dialect::Postgres; }
    // Serializable, across every instance on the database: the outcome is that of the
    // transactions run one at a time, as SQLite runs them. One that collides with another runs
    // again (fn from the start), at worst alone, so it never fails for a collision.
    void transaction(const std::function<void(SqlSession&)>& fn) override;

    // The statement with its "?" placeholders numbered $1..$n, skipping quoted text, quoted
    // names and comments. Numbers are cast to bigint or double precision as bound, so that a
    // lone "?" reads back as the number it was (as on SQLite), not as text. Throws
    // std::invalid_argument when the placeholders and the values differ in count.
    static std::string numberPlaceholders(std::string_view sql, const std::vector<SqlValue>& params);
    // The URL with its password, if any, replaced by "***": the only form messages may show.
    static std::string redactedUrl(const std::string& url);

private:
    // A libpqxx connection and the statements prepared on it, kept out of this header.
    struct Connection;
    class Lease;
    class Session;

    std::unique_ptr<Connection> connect() const;
    // Lets go of the lock held around a transaction; false when the connection had to be closed.
    static bool unlock(Lease& lease, bool exclusive);

    std::string m_url;
    std::string m_password;
    std::size_t m_poolSize;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<std::unique_ptr<Connection>> m_idle;
    // Connections in the pool or lent out.
    std::size_t m_open = 0;
};

// openDatabase's way to a "postgresql://" (or "postgres://") URL.
std::unique_ptr<Database> openPostgres(const std::string& url);

} // namespace glimmet::server
