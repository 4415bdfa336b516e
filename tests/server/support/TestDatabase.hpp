// The database a server test runs on: a fresh SQLite file, or the URL in GLIMMET_TEST_DATABASE emptied first.
#pragma once

#include "server/Database.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace glimmet::server::test {

class TestDatabase {
public:
    // With GLIMMET_TEST_DATABASE set (e.g. a PostgreSQL URL shared by the suite) the service's
    // tables are dropped first, so each test starts from an empty database either way.
    TestDatabase();
    ~TestDatabase();

    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& url() const { return m_url; }
    std::unique_ptr<Database> open() const { return openDatabase(m_url); }
    // A folder of this test's own, removed with it.
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::string m_url;
};

} // namespace glimmet::server::test
