// The runner's dump: the display tree as seen on screen, as a JSON record.
#pragma once

#include "engine/display/Point.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace glimmet {

namespace engine {
class DisplayObject;
class Stage;
}

class DisplayDump {
public:
    // Each object: type, name, stage rectangle (x, y, width, height), alpha and visibility as seen
    // (its parents' included), texture name and tint for images, colour for quads, text and the
    // stage rectangle of the laid-out glyphs for text fields, and its children in drawing order.
    // Containers that clip give their clip's stage rectangle, panels the stage rectangle of their
    // title bar and body ("panel"). Text fields also give their font,
    // drawn size and tallest glyph in stage pixels ("size", "glyphLine"), the colours of their
    // runs when there are several ("tints"), and once drawn: the stage area their clips leave
    // them ("clip"), the colours drawn under their glyphs at the middle and near each corner
    // ("under", from the flat quads before them over the stage colour; pictures are left out),
    // and the largest share of their glyphs hidden by an opaque thing drawn after them ("covered").
    static nlohmann::json tree(const engine::DisplayObject& object);
    // The middle of the frontmost thing that shows and has its middle on the stage and inside its
    // clip: the glyphs of a text that reads `wanted`, or (byText false) an object of that name;
    // none when no such thing is on screen.
    static std::optional<engine::Point> spotOf(const engine::Stage& stage, const std::string& wanted, bool byText);
    // The class name without namespaces, e.g. "Quad", "QuickText", "GUI".
    static std::string typeName(const engine::DisplayObject& object);
};

} // namespace glimmet
