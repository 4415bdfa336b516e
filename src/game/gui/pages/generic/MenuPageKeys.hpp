// The keys a page reached from the menu shares: the options music and a header in the page's
// base colour with a title and the close and back icons.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace glimmet {

// paramsBack (null: none) goes with the back icon to the page it opens.
nlohmann::json menuPageKeys(const nlohmann::json& given, const std::string& title, const std::string& iconBack = "menu",
                            const nlohmann::json& paramsBack = nullptr);

} // namespace glimmet
