// The service's storage on PostgreSQL: how openDatabase reaches it.
#pragma once

#include "server/Database.hpp"

#include <memory>
#include <string>

namespace glimmet::server {

// openDatabase's way to a "postgresql://" (or "postgres://") URL.
std::unique_ptr<Database> openPostgres(const std::string& url);

} // namespace glimmet::server
