// The service's storage interface: one transaction at a time per call, "?" placeholders, SQLite or PostgreSQL.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmet::server {

using SqlValue = std::variant<std::nullptr_t, long long, double, std::string>;
using SqlRow = std::vector<SqlValue>;

class SqlSession {
public:
    virtual ~SqlSession() = default;
    // One statement, "?" placeholders bound in order; the rows it returns (none for a write).
    virtual std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
};

class Database {
public:
    enum class Dialect { Sqlite, Postgres };
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    // fn runs in one transaction on one connection: committed when fn returns, rolled back
    // when it throws (the exception goes on). Safe to call from several threads at once; the
    // outcome is always that of the transactions run one after another. A backend may roll fn
    // back and run it again when it collides with another transaction, so fn sets whatever it
    // hands out afresh on every run.
    virtual void transaction(const std::function<void(SqlSession&)>& fn) = 0;
};

// "sqlite:PATH" or a "postgresql://..." URL; throws std::runtime_error with a clear message.
std::unique_ptr<Database> openDatabase(const std::string& url);

} // namespace glimmet::server
