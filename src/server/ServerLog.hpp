// The service's log: one line per refusal or error on stderr, never holding an access id.
#pragma once

#include <string_view>

namespace glimmet::server {

class ServerLog {
public:
    // "2026-12-25T06:00:00Z <level> <text>"; lines from several threads never mix.
    static void write(std::string_view level, std::string_view text);
};

} // namespace glimmet::server
