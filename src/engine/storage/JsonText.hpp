// The text form of a stored record.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::engine {

// Compact JSON with absent list entries as null. Text that is not valid UTF-8 (a name pasted from
// somewhere odd) is written with replacement characters and logged, rather than losing the save.
std::string storeText(const nlohmann::json& record, const LogSink& log);

// Far deeper than any record the game writes, and shallow enough that copying, printing or freeing
// the parsed value cannot exhaust the stack, which nlohmann's recursive routines otherwise would.
constexpr int MAX_STORE_DEPTH = 512;

// The parsed text, or nothing with error telling why (not JSON, or nested deeper than MAX_STORE_DEPTH).
std::optional<nlohmann::json> parseStoreText(std::string_view text, std::string& error);

} // namespace glimmet::engine
