// The player's access id, a credential: checked for the game's form and kept only as a salted digest.
#pragma once

#include <string>
#include <string_view>

namespace glimmet::server {

class AccessId {
public:
    // 36 characters as the game makes them: upper-case hex digits in groups of 8-4-4-4-12.
    static bool valid(std::string_view id);
    // HMAC-SHA256 of the id under the install's salt, in hex: the player's key in the database,
    // the same on every instance sharing it, and no way back to the id.
    static std::string key(std::string_view salt, std::string_view id);
    // A new random salt (hex) for an install that has none yet.
    static std::string newSalt();
};

} // namespace glimmet::server
