// A frame animation built from a configuration record, playing on the framework's clock at once.
#pragma once

#include "engine/display/MovieClip.hpp"
#include "game/templates/ViewItem.hpp"

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

namespace glimmet {

class QuickMovie : public engine::MovieClip, public BasePosition {
public:
    static inline const std::string defaultSmoothing = "trilinear";
    static constexpr bool defaultGlobalScale = true;

    // The clip joins the juggler once it is owned by a shared_ptr: use create().
    static std::shared_ptr<QuickMovie> create(float x, float y, std::vector<std::shared_ptr<engine::Texture>> textures,
                                              float frameRate = 60, const nlohmann::json& config = nlohmann::json::object());
    QuickMovie(float x, float y, std::vector<std::shared_ptr<engine::Texture>> textures, float frameRate,
               const nlohmann::json& config);

    nlohmann::json config;
};

} // namespace glimmet
