// Opening the service's storage from its URL.
#include "server/Database.hpp"

#include "server/PgDatabase.hpp"
#include "server/SqliteDatabase.hpp"

#include <stdexcept>

namespace glimmet::server {

std::unique_ptr<Database> openDatabase(const std::string& url)
{
    const std::string_view text = url;
    if (text.starts_with("sqlite:"))
        return std::make_unique<SqliteDatabase>(url.substr(7));
    if (text.starts_with("postgresql://") || text.starts_with("postgres://"))
        return openPostgres(url);
    // The URL may carry a password: name only its scheme.
    const auto colon = text.find(':');
    throw std::runtime_error("unknown database URL scheme \"" + std::string(text.substr(0, colon == std::string_view::npos ? 0 : colon))
        + "\": use \"sqlite:PATH\" or \"postgresql://USER@HOST/DATABASE\"");
}

} // namespace glimmet::server
