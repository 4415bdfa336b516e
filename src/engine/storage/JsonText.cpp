// The text form of a stored record.
#include "engine/storage/JsonText.hpp"

namespace glimmet::engine {

std::string storeText(const nlohmann::json& record, const LogSink& log)
{
    // The plain dump is strict: it throws type_error on a string that is not valid UTF-8, so good
    // records pay nothing for the fallback.
    try {
        return record.dump();
    } catch (const nlohmann::json::type_error& error) {
        const std::string message = std::string("stored record holds text that is not UTF-8; saved with replacement characters (")
            + error.what() + ")";
        warn(log, message);
        // Indent -1 keeps the text compact and false leaves non-ASCII characters unescaped, so the
        // form matches the first dump apart from the replacements.
        return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::optional<nlohmann::json> parseStoreText(std::string_view text, std::string& error)
{
    // Depth is counted in a flat loop before parsing, so a hostile nesting is refused without
    // building the value. Brackets inside strings do not count, and an escaped quote does not end
    // a string.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 512 open brackets pass; the 513th is refused.
            if (++depth > MAX_STORE_DEPTH) {
                error = "nested deeper than " + std::to_string(MAX_STORE_DEPTH) + " levels";
                return std::nullopt;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer can take this below zero; the parser rejects such text afterwards.
            --depth;
        }
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& parseError) {
        // Not only parse_error: a number too large for a double ("1e999") throws out_of_range.
        error = std::string("not valid JSON: ") + parseError.what();
        return std::nullopt;
    }
}

} // namespace glimmet::engine
