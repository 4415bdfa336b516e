// The database a server test runs on, and the temporary folder around it.
#include "server/support/TestDatabase.hpp"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace glimmet::server::test {

TestDatabase::TestDatabase()
{
    static std::atomic<int> counter = 0;
    m_folder = std::filesystem::temp_directory_path()
        / ("glimmet-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);

    const char* shared = std::getenv("GLIMMET_TEST_DATABASE");
    if (!shared || !*shared) {
        m_url = "sqlite:" + (m_folder / "service.sqlite").string();
        return;
    }
    m_url = shared;
    const auto database = open();
    database->transaction([](SqlSession& session) {
        // Children before the tables they refer to.
        for (const char* table : {"entries", "tournaments", "players", "settings", "schema_version"})
            session.query(std::string("DROP TABLE IF EXISTS ") + table);
    });
}

TestDatabase::~TestDatabase()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

} // namespace glimmet::server::test
