// How a setting's text of the configuration reads: as a number when its whole text is one.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace glimmet::core {

class SettingValue {
public:
    // A decimal number (blanks around it allowed) as a whole number or a real; a blank text as 0;
    // any other text, "inf", "nan" and hexadecimal among them, as itself.
    static nlohmann::json read(const std::string& text);
};

} // namespace glimmet::core
