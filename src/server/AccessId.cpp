// Access ids: their form, their keyed digest and the install's salt, through OpenSSL.
#include "server/AccessId.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace glimmet::server {

namespace {

// Each byte gives two lower-case digits, high half first: 47 gives 47 >> 4 = 2 and 47 & 15 = 15,
// so "2f".
std::string hex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 15]);
    }
    return text;
}

} // namespace

bool AccessId::valid(std::string_view id)
{
    if (id.size() != 36)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // The dashes stand after 8, 4, 4 and 4 digits: at 8, 8 + 1 + 4 = 13, 18 and 23. Lower-case
        // letters fail below, since key() digests the characters as given and another case would
        // give another key.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

std::string AccessId::key(std::string_view salt, std::string_view id)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A null result means failure; on success size is 32, so the key has 64 characters.
    if (!HMAC(EVP_sha256(), salt.data(), static_cast<int>(salt.size()), reinterpret_cast<const unsigned char*>(id.data()), id.size(),
            digest, &size))
        throw std::runtime_error("HMAC-SHA256 is not available from OpenSSL");
    return hex(digest, size);
}

// Gives 64 characters, which key() takes as text, without turning them back into bytes.
std::string AccessId::newSalt()
{
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("OpenSSL has no random bytes to make the install's salt");
    return hex(bytes, sizeof bytes);
}

} // namespace glimmet::server
