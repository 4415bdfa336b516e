// Access ids: the 36-character profile ids that the web service knows players by.
#pragma once

#include <cstdint>
#include <string>

namespace glimmet {

class GUID {
public:
    // A new id from the clock, the device summary, a strong random number and the call counter.
    static std::string create();

    // The id of one given source; create() feeds it the live values.
    static std::string createFrom(std::int64_t timeMs, const std::string& summary, double random, std::uint64_t counter);

    // The bytes that are digested: the low 8 bits of each UTF-16 unit of the source text.
    static std::string sourceBytes(std::int64_t timeMs, const std::string& summary, double random, std::uint64_t counter);

    // A number as the web runtimes write it: shortest round-trip digits, exponent form from 1e21
    // up and below 1e-6, as in "1.2345678901234567e+307".
    static std::string numberToString(double value);

private:
    static std::uint64_t s_counter;
};

} // namespace glimmet
