// Digests through OpenSSL's EVP interface.
#include "core/Digest.hpp"

#include <memory>
#include <openssl/evp.h>

namespace glimmet::core {

namespace {

// One context per thread, started again for every digest: every played word is digested, and a
// new context costs more than digesting it. Each thread has its own, as a context is no shared state.
EVP_MD_CTX* threadContext()
{
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return context.get();
}

std::string hexDigest(const EVP_MD* type, std::string_view bytes)
{
    EVP_MD_CTX* context = threadContext();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context, type, nullptr) != 1
        || EVP_DigestUpdate(context, bytes.data(), bytes.size()) != 1
        || EVP_DigestFinal_ex(context, digest, &length) != 1)
        return {};
    static constexpr char hex[] = "0123456789abcdef";
    char text[EVP_MAX_MD_SIZE * 2];
    for (unsigned int i = 0; i < length; ++i) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 0x0f];
    }
    return std::string(text, 2 * std::size_t {length});
}

// OpenSSL 3 looks the algorithm of EVP_md5() up again on every digest it starts, which costs more
// than digesting a word; fetched once, it is kept for the whole run (and shared by threads, as
// OpenSSL allows). Without a provider for it the old lookup still gives the answer.
const EVP_MD* fetched(const char* name, const EVP_MD* fallback)
{
    const EVP_MD* type = EVP_MD_fetch(nullptr, name, nullptr);
    return type ? type : fallback;
}

} // namespace

std::string Digest::md5Hex(std::string_view bytes)
{
    static const EVP_MD* const type = fetched("MD5", EVP_md5());
    return hexDigest(type, bytes);
}

std::string Digest::sha1Hex(std::string_view bytes)
{
    static const EVP_MD* const type = fetched("SHA1", EVP_sha1());
    return hexDigest(type, bytes);
}

} // namespace glimmet::core
