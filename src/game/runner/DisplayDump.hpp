// The runner's dump: the display tree as seen on screen, as a JSON record.
#pragma once

#include <nlohmann/json.hpp>

namespace glimmet {

namespace engine {
class DisplayObject;
}

class DisplayDump {
public:
    // Each object: type, name, stage rectangle (x, y, width, height), alpha and visibility as seen
    // (its parents' included), texture name and tint for images, colour for quads, text and the
    // stage rectangle of the laid-out glyphs for text fields, and its children in drawing order.
    static nlohmann::json tree(const engine::DisplayObject& object);
    // The class name without namespaces, e.g. "Quad", "QuickText", "GUI".
    static std::string typeName(const engine::DisplayObject& object);
};

} // namespace glimmet
