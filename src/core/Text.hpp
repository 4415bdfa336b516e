// Small text tools shared by the rules, the game and the tools.
#pragma once

#include <string_view>

namespace glimmet::core {

class Text {
public:
    // Without the blanks (space, tab, line breaks, vertical tab, form feed) at either end.
    static std::string_view trim(std::string_view text);
};

} // namespace glimmet::core
