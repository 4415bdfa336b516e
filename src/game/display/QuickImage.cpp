// QuickImage: properties from the record, then the global atlas scale over any given size.
#include "game/display/QuickImage.hpp"

#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickQuad.hpp"

namespace glimmet {


// The caller's keys are written second, so a given globalScale replaces the default. Anything but
// an object leaves the default alone in the record.
nlohmann::json QuickImage::withDefaults(const nlohmann::json& given, bool globalScaleDefault)
{
    nlohmann::json config = {{"globalScale", globalScaleDefault}};
    if (given.is_object())
        for (const auto& [key, value] : given.items())
            config[key] = value;
    return config;
}

void QuickImage::applyProperties(engine::DisplayObject& object, const nlohmann::json& config, bool withSize)
{
    // A key that is missing or not a number is skipped, which leaves the object's present value in
    // place.
    auto number = [&](const char* key, auto apply) {
        if (config.contains(key) && config[key].is_number())
            apply(config[key].get<float>());
    };
    number("x", [&](float v) { object.setX(v); });
    number("y", [&](float v) { object.setY(v); });
    number("alpha", [&](float v) { object.setAlpha(v); });
    // When both spellings are given, "color" wins because it is applied last. The image's current
    // colour is the fallback, so a value colourOf can't read changes nothing. An object that isn't
    // an Image ignores both keys.
    for (const char* key : {"colour", "color"})
        if (config.contains(key))
            if (auto* image = dynamic_cast<engine::Image*>(&object))
                image->setColour(QuickQuad::colourOf(config[key], image->colour()));
    number("scaleX", [&](float v) { object.setScaleX(v); });
    number("scaleY", [&](float v) { object.setScaleY(v); });
    number("rotation", [&](float v) { object.setRotation(v); });
    number("pivotX", [&](float v) { object.setPivotX(v); });
    number("pivotY", [&](float v) { object.setPivotY(v); });
    if (config.contains("visible") && config["visible"].is_boolean())
        object.setVisible(config["visible"].get<bool>());
    if (config.contains("name") && config["name"].is_string())
        object.setName(config["name"].get<std::string>());
    // The movie clip passes false here, so width and height in its record have no effect.
    if (withSize) {
        number("width", [&](float v) { object.setWidth(v); });
        number("height", [&](float v) { object.setHeight(v); });
    }
}

// An x or y in the record moves the image after setPosition, while baseX and baseY keep the
// constructor's arguments. The scale comes after the properties, so with globalScale on it also
// overrides a given scaleX or scaleY.
QuickImage::QuickImage(float x, float y, std::shared_ptr<engine::Texture> texture, const nlohmann::json& given)
    : engine::Image(std::move(texture))
{
    setPosition(x, y);
    baseX = x;
    baseY = y;
    config = withDefaults(given, defaultGlobalScale);
    applyProperties(*this, config, true);
    // The atlas scale replaces any size given: callers that give a size also give globalScale false.
    if (Record::isTrue(config, "globalScale"))
        setScale(static_cast<float>(services().imageScale));
    if (!config.contains("smoothing"))
        config["smoothing"] = defaultSmoothing;
}

} // namespace glimmet
