// The text form of a stored record.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace glimmet::engine {

// Compact JSON with absent list entries as null. Text that is not valid UTF-8 (a name pasted from
// somewhere odd) is written with replacement characters and logged, rather than losing the save.
std::string storeText(const nlohmann::json& record, const LogSink& log);

} // namespace glimmet::engine
