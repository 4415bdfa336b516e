// MD5 and SHA-1 of a byte string as lower-case hexadecimal text.
#pragma once

#include <string>
#include <string_view>

namespace glimmet::core {

class Digest {
public:
    static std::string md5Hex(std::string_view bytes);
    static std::string sha1Hex(std::string_view bytes);
};

} // namespace glimmet::core
