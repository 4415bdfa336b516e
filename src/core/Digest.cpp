// Digests through OpenSSL's EVP interface.
#include "core/Digest.hpp"

#include <memory>
#include <openssl/evp.h>

namespace glimmet::core {

namespace {

std::string hexDigest(const EVP_MD* type, std::string_view bytes)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), type, nullptr) != 1
        || EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1
        || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(hex[digest[i] >> 4]);
        text.push_back(hex[digest[i] & 0x0f]);
    }
    return text;
}

} // namespace

std::string Digest::md5Hex(std::string_view bytes) { return hexDigest(EVP_md5(), bytes); }

std::string Digest::sha1Hex(std::string_view bytes) { return hexDigest(EVP_sha1(), bytes); }

} // namespace glimmet::core
