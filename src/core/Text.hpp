// Small text tools shared by the rules, the game and the tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmet::core {

class Text {
public:
    // Without the blanks (space, tab, line breaks, vertical tab, form feed) at either end.
    static std::string_view trim(std::string_view text);
    // A-Z and the UTF-8 capitals of Latin-1 (U+00C0-U+00DE but the multiplication sign) in lower
    // case; every other byte as it is.
    static std::string toLower(std::string text);
    // The entries of a comma list, each without blanks at either end; empty entries left out.
    static std::vector<std::string> list(std::string_view text);
    // The bytes of the UTF-8 character that starts at `at`, so that "é" counts as one letter and
    // not two; a byte that starts no valid sequence stands for itself rather than swallowing the
    // bytes after it.
    static std::size_t characterSize(std::string_view text, std::size_t at);
    // The characters of a UTF-8 text, counted as characterSize splits them.
    static std::size_t characterCount(std::string_view text);
};

} // namespace glimmet::core
