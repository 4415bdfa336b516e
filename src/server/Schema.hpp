// The service's tables, versioned: a database of an older version is upgraded step by step at start-up.
#pragma once

#include "server/Database.hpp"

#include <functional>
#include <stdexcept>
#include <vector>

namespace glimmet::server {

class Schema {
public:
    // The upgrade from version - 1 to version.
    struct Step {
        int version = 0;
        std::function<void(SqlSession&, Database::Dialect)> apply;
    };

    // A database of a later version than this build knows: it is left untouched.
    struct TooNew : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The service's own steps, oldest first; the last one's version is the current one.
    static const std::vector<Step>& steps();

    // Runs every step above the database's version in one transaction, so a failed upgrade leaves
    // the database as it was. An empty database is version 0. Returns the version found. Throws
    // TooNew for a database newer than the steps know.
    static int upgrade(Database& database, const std::vector<Step>& steps = Schema::steps());

    // The stored version; 0 for a database without the service's tables.
    static int version(SqlSession& session);

    // The one column definition that differs between the backends: an auto-numbered key.
    static const char* autoKey(Database::Dialect dialect);
};

} // namespace glimmet::server
