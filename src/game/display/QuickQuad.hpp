// A flat-coloured quad that remembers where it was placed, built from a configuration record.
#pragma once

#include "engine/display/Quad.hpp"
#include "game/templates/ViewItem.hpp"

#include <nlohmann/json.hpp>

namespace glimmet {

class QuickQuad : public engine::Quad, public BasePosition {
public:
    // config: width and height (required), colour (a list of RGB values; the first colours the
    // quad, entry i also colours corner i; white when absent), alpha (1).
    QuickQuad(float x, float y, const nlohmann::json& config);

    // The first colour of a configuration value: a number, or the first entry of a list.
    static std::uint32_t colourOf(const nlohmann::json& value, std::uint32_t fallback = 0xFFFFFF);
};

} // namespace glimmet
