// Keyword digests: lower case first, so a keyword typed in capitals is found like the same word.
#include "core/KeywordDigest.hpp"

#include "core/Digest.hpp"
#include "core/Text.hpp"

namespace glimmet::core {

std::string KeywordDigest::of(std::string_view word, std::string_view salt)
{
    std::string text = Text::toLower(std::string(word));
    text += '_';
    text += salt;
    return Digest::md5Hex(text);
}

} // namespace glimmet::core
