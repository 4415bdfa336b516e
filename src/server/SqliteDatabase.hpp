// The service's storage in one SQLite file (WAL), with a connection per transaction in flight.
#pragma once

#include "server/Database.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace glimmet::server {

class SqliteDatabase final : public Database {
public:
    // Opens (creating it when missing) the file at path; throws std::runtime_error naming the
    // file when it cannot be opened as a database.
    explicit SqliteDatabase(std::string path);
    ~SqliteDatabase() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    void transaction(const std::function<void(SqlSession&)>& fn) override;

private:
    class Connection;

    std::unique_ptr<Connection> lease();
    void giveBack(std::unique_ptr<Connection> connection);

    std::string m_path;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_idle;
};

} // namespace glimmet::server
