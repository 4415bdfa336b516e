// getrandom(2) first, OpenSSL's generator when the kernel call is unavailable.
#include "engine/platform/SecureRandom.hpp"

#include "engine/platform/LogSink.hpp"

#include <cerrno>
#include <cstring>
#include <openssl/rand.h>
#include <random>
#include <sys/random.h>

namespace glimmet::engine {

bool SecureRandom::fill(void* buffer, std::size_t size)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = getrandom(out + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done == size)
        return true;
    return size <= static_cast<std::size_t>(INT32_MAX) && RAND_bytes(out, static_cast<int>(size)) == 1;
}

std::uint64_t SecureRandom::next64()
{
    std::uint64_t value = 0;
    if (!fill(&value, sizeof value)) {
        // Both strong sources failing means a broken system; random_device still beats a constant.
        logWarning("SecureRandom: no strong random source answered; falling back to std::random_device");
        std::random_device device;
        value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    return value;
}

double SecureRandom::uniform01()
{
    return static_cast<double>(next64() >> 11) * 0x1.0p-53;
}

} // namespace glimmet::engine
