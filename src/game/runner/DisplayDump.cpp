// DisplayDump: walks the display tree once, reading what the renderer would draw.
#include "game/runner/DisplayDump.hpp"

#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/TextField.hpp"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace glimmet {

namespace {

double rounded(float value)
{
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

nlohmann::json rect(const engine::Rectangle& r)
{
    return {{"x", rounded(r.x)}, {"y", rounded(r.y)}, {"width", rounded(r.width)}, {"height", rounded(r.height)}};
}

} // namespace

std::string DisplayDump::typeName(const engine::DisplayObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

nlohmann::json DisplayDump::tree(const engine::DisplayObject& object)
{
    nlohmann::json node = rect(object.getBounds(nullptr));
    node["type"] = typeName(object);
    node["name"] = object.name();
    node["alpha"] = rounded(object.worldAlpha());
    node["visible"] = object.worldVisible();

    if (const auto* image = dynamic_cast<const engine::Image*>(&object)) {
        node["texture"] = image->texture() ? image->texture()->name() : std::string();
        node["tint"] = image->colour();
    } else if (const auto* quad = dynamic_cast<const engine::Quad*>(&object)) {
        node["tint"] = quad->colour();
    } else if (const auto* text = dynamic_cast<const engine::TextField*>(&object)) {
        node["text"] = text->text();
        node["tint"] = text->colour();
        node["glyphs"] = rect(text->getTextBounds(nullptr));
    }
    if (const auto* container = dynamic_cast<const engine::Container*>(&object)) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : container->children())
            children.push_back(tree(*child));
        node["children"] = std::move(children);
    }
    return node;
}

} // namespace glimmet
