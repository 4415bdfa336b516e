// QuickQuad: size, corner colours and alpha from a configuration record.
#include "game/display/QuickQuad.hpp"

#include "game/Record.hpp"

namespace glimmet {

// Only the low 24 bits are kept, which drops an alpha byte. An empty list, or one whose first
// entry isn't a number, gives the fallback.
std::uint32_t QuickQuad::colourOf(const nlohmann::json& value, std::uint32_t fallback)
{
    if (value.is_number())
        return value.get<std::uint32_t>() & 0xFFFFFF;
    if (value.is_array() && !value.empty() && value[0].is_number())
        return value[0].get<std::uint32_t>() & 0xFFFFFF;
    return fallback;
}

QuickQuad::QuickQuad(float x, float y, const nlohmann::json& config)
    : engine::Quad(Record::real(config, "width"), Record::real(config, "height"))
{
    // Without a colour this is a null value, which colourOf turns into white.
    const auto colour = config.is_object() && config.contains("colour") ? config["colour"] : nlohmann::json();
    setColour(colourOf(colour));
    // Entry 0 has already coloured the whole quad. [0xFF0000, 0x0000FF] makes it red with corner 1
    // blue; entries past the fourth are ignored.
    if (colour.is_array())
        for (std::size_t i = 1; i < colour.size() && i < 4; ++i)
            if (colour[i].is_number())
                setVertexColour(static_cast<int>(i), colour[i].get<std::uint32_t>());
    setAlpha(Record::real(config, "alpha", 1.0f));
    setPosition(x, y);
    baseX = x;
    baseY = y;
}

} // namespace glimmet
