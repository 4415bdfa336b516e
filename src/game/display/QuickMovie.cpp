// QuickMovie: the image rules, with looping in place of a size.
#include "game/display/QuickMovie.hpp"

#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/display/QuickImage.hpp"

namespace glimmet {


std::shared_ptr<QuickMovie> QuickMovie::create(float x, float y, std::vector<std::shared_ptr<engine::Texture>> textures,
                                               float frameRate, const nlohmann::json& config)
{
    auto movie = std::make_shared<QuickMovie>(x, y, std::move(textures), frameRate, config);
    // Held weakly: a clip that leaves the display and is released stops costing a frame step.
    services().juggler.add(std::weak_ptr<engine::Animatable>(movie));
    return movie;
}

QuickMovie::QuickMovie(float x, float y, std::vector<std::shared_ptr<engine::Texture>> textures, float frameRate,
                       const nlohmann::json& given)
    : engine::MovieClip(std::move(textures), frameRate)
{
    setPosition(x, y);
    baseX = x;
    baseY = y;
    config = QuickImage::withDefaults(given, defaultGlobalScale);
    QuickImage::applyProperties(*this, config, false);
    setLoop(!(config.contains("loop") && config["loop"].is_boolean() && !config["loop"].get<bool>()));
    if (Record::isTrue(config, "globalScale"))
        setScale(static_cast<float>(services().movieScale));
    if (!config.contains("smoothing"))
        config["smoothing"] = defaultSmoothing;
    play();
}

} // namespace glimmet
