// The button records of the game's information and results panels.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace glimmet {

class PanelButtons {
public:
    // A button sending action to the game page; labels are text ids, shown upper case.
    static nlohmann::json action(const std::string& labelId, const std::string& icon, const std::string& action,
                                 const nlohmann::json& colour, bool iconRight = false);
    // A button that changes to a page with the given parameters.
    static nlohmann::json page(const std::string& labelId, const std::string& icon, const std::string& page,
                               const nlohmann::json& params, const nlohmann::json& colour, bool iconRight = false);
};

} // namespace glimmet
