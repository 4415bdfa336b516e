// Player names as the service shows them to others: display text only, of bounded length.
#pragma once

#include <string>
#include <string_view>

namespace glimmet::server {

class PlayerName {
public:
    // The name with control characters and broken UTF-8 removed, blanks at both ends trimmed,
    // cut to at most maxCharacters characters (never inside a character).
    static std::string clean(std::string_view name, std::size_t maxCharacters);
};

} // namespace glimmet::server
