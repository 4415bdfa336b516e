// Feeds arbitrary bytes to the service's form-body reader and the readers of its fields; none may crash,
// and what they accept must be of the form they promise.
#include "server/AccessId.hpp"
#include "server/DayKey.hpp"
#include "server/FormFields.hpp"
#include "server/PlayerName.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace glimmet::server;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const FormFields fields = FormFields::parse(body);
    for (const char* name : {"id", "name", "date", "tournament", "entry", "score", "scoreData", "fullData"}) {
        const std::string* value = fields.text(name);
        if (!value)
            continue;
        if (AccessId::valid(*value) && value->size() != 36)
            __builtin_trap();
        if (const auto day = DayKey::parse(*value); day && DayKey::shown(*day) != *value)
            __builtin_trap();
        if (const auto number = FormFields::parseInteger(*value); number && std::to_string(*number).size() > value->size())
            __builtin_trap();
        if (PlayerName::clean(*value, 24).size() > 24 * 4)
            __builtin_trap();
    }
    return 0;
}
