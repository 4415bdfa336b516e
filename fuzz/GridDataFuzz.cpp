// Feeds arbitrary bytes to the grid data reader; whatever it accepts must write and read back unchanged.
#include "core/GridData.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using glimmet::core::GridData;
    const auto parsed = GridData::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) {
        if (!parsed.columns.empty())
            __builtin_trap();
        return 0;
    }
    const auto again = GridData::parse(GridData::write(parsed.columns));
    if (!again.ok() || again.columns != parsed.columns)
        __builtin_trap();
    return 0;
}
