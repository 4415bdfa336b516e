// Random numbers from the operating system's strong source, for ids that must not repeat across devices.
#pragma once

#include <cstddef>
#include <cstdint>

namespace glimmet::engine {

class SecureRandom {
public:
    // Uniform in [0, 1) with 53 random bits, the full precision of a double.
    static double uniform01();
    static std::uint64_t next64();
    // Fills the buffer; false only when no strong source answered, and then the buffer is untouched.
    static bool fill(void* buffer, std::size_t size);
};

} // namespace glimmet::engine
