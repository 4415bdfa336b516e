// Feeds arbitrary bytes to the word data reader; whatever it accepts must write and read back unchanged.
#include "core/WordData.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using glimmet::core::WordData;
    const auto parsed = WordData::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) {
        if (!parsed.words.empty())
            __builtin_trap();
        return 0;
    }
    const auto again = WordData::parse(WordData::write(parsed.words));
    if (!again.ok() || again.words != parsed.words)
        __builtin_trap();
    return 0;
}
