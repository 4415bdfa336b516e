// The salted digest under which the hidden award keywords are written, shared by the game and the service.
#pragma once

#include <string>
#include <string_view>

namespace glimmet::core {

class KeywordDigest {
public:
    // MD5, as 32 lower-case hexadecimal digits, of the word in lower case + "_" + salt.
    static std::string of(std::string_view word, std::string_view salt);
};

} // namespace glimmet::core
