// The text form of a stored record.
#include "engine/storage/JsonText.hpp"

namespace glimmet::engine {

std::string storeText(const nlohmann::json& record, const LogSink& log)
{
    try {
        return record.dump();
    } catch (const nlohmann::json::type_error& error) {
        const std::string message = std::string("stored record holds text that is not UTF-8; saved with replacement characters (")
            + error.what() + ")";
        log ? log(message) : logToStderr(message);
        return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace glimmet::engine
