// The service's storage on PostgreSQL, for builds made without libpqxx.
#include "server/PgDatabase.hpp"

#include <stdexcept>

namespace glimmet::server {

std::unique_ptr<Database> openPostgres(const std::string&)
{
    throw std::runtime_error("PostgreSQL support is not built into this glimmet-server; use a \"sqlite:PATH\" database");
}

} // namespace glimmet::server
