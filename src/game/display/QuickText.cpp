// QuickText: defaults, then the style, then explicit keys, so explicit keys beat the style.
#include "game/display/QuickText.hpp"

#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"

#include <cmath>

namespace glimmet {


namespace {

nlohmann::json buildConfig(const nlohmann::json& given)
{
    nlohmann::json config = {{"width", 100},        {"height", 100},   {"font", "Verdana"},
                             {"bold", false},       {"size", 12},      {"color", 0x121212},
                             {"vAlign", "top"},     {"globalScale", QuickText::defaultGlobalScale},
                             {"batchable", QuickText::defaultBatchable}};
    if (given.is_object() && given.contains("style") && given["style"].is_object())
        for (const auto& [key, value] : given["style"].items())
            config[key] = value;
    if (given.is_object())
        for (const auto& [key, value] : given.items())
            if (key != "style")
                config[key] = value;
    // "colour" is the spelling of every other record; a text takes it as its colour too.
    if (given.is_object() && given.contains("colour") && !given.contains("color"))
        config["color"] = given["colour"];
    if (Record::isTrue(config, "globalScale"))
        config["size"] = std::round(Record::number(config, "size", 12) * services().textScale);
    return config;
}

} // namespace

float QuickText::oneLineHeight(const nlohmann::json& style)
{
    return std::ceil(Record::real(style, "size", 20) * 1.4f);
}

engine::HAlign QuickText::hAlignOf(const std::string& name)
{
    return name == "center" ? engine::HAlign::Center : name == "right" ? engine::HAlign::Right : engine::HAlign::Left;
}

engine::VAlign QuickText::vAlignOf(const std::string& name)
{
    return name == "center" ? engine::VAlign::Center : name == "bottom" ? engine::VAlign::Bottom : engine::VAlign::Top;
}

QuickText::QuickText(float x, float y, const std::string& text, const nlohmann::json& given)
    : engine::TextField(0, 0, text)
{
    configure(x, y, given);
}

void QuickText::configure(float x, float y, const nlohmann::json& given)
{
    config = buildConfig(given);
    setBoxSize(Record::real(config, "width", 100), Record::real(config, "height", 100));
    setFontName(Record::text(config, "font", "Verdana"));
    setFontSize(Record::real(config, "size", 12));
    setColour(QuickQuad::colourOf(config["color"], 0x121212));
    setHAlign(hAlignOf(Record::text(config, "hAlign", "left")));
    setVAlign(vAlignOf(Record::text(config, "vAlign", "top")));
    // What the record leaves out is what a new field has.
    setKerning(config.contains("kerning") && config["kerning"].is_boolean() ? config["kerning"].get<bool>() : true);
    setAutoScale(config.contains("autoScale") && config["autoScale"].is_boolean() && config["autoScale"].get<bool>());
    setAlpha(config.contains("alpha") && config["alpha"].is_number() ? config["alpha"].get<float>() : 1.0f);
    setPosition(x, y);
    baseX = x;
    baseY = y;
}

} // namespace glimmet
