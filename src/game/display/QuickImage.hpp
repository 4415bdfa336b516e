// An atlas image built from a configuration record, drawn at the atlas scale unless told otherwise.
#pragma once

#include "engine/display/Image.hpp"
#include "game/templates/ViewItem.hpp"

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

namespace glimmet {

namespace engine {
class Texture;
class DisplayObject;
}

class QuickImage : public engine::Image, public BasePosition {
public:
    static inline const std::string defaultSmoothing = "trilinear";
    static constexpr bool defaultGlobalScale = true;

    // An absent texture makes an empty image: the caller shows nothing rather than failing.
    QuickImage(float x, float y, std::shared_ptr<engine::Texture> texture,
               const nlohmann::json& config = nlohmann::json::object());

    nlohmann::json config;

    // Applies the display properties that a configuration names (x, y, alpha, colour or color,
    // scaleX, scaleY, rotation, pivotX, pivotY, visible, name, width, height) to an object; other
    // keys are left alone. Shared with the movie clip.
    static void applyProperties(engine::DisplayObject& object, const nlohmann::json& config, bool withSize);
    // Makes the record: globalScale from the class default, overlaid by the caller's keys.
    static nlohmann::json withDefaults(const nlohmann::json& config, bool globalScaleDefault);
};

} // namespace glimmet
