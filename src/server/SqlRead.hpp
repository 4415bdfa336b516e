// Reading values from result rows the same way on every backend.
#pragma once

#include "server/Database.hpp"

#include <string>

namespace glimmet::server {

class SqlRead {
public:
    // A whole number; a NULL reads as fallback. Sums come back as decimals on PostgreSQL.
    static long long integer(const SqlValue& value, long long fallback = 0);
    // A text; a NULL reads as "".
    static std::string text(const SqlValue& value);
};

} // namespace glimmet::server
