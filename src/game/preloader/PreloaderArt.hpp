// The preloader's own art, built from vector shapes because no texture exists yet when it shows.
#pragma once

#include "engine/classic/ClassicObject.hpp"

#include <memory>

namespace glimmet {

class PreloaderArt {
public:
    // Registers the skins "MakerLogo", "GameLogoLeft", "GameLogoRight" and "GameLogoPart" with GenericItem.
    static void registerSkins();

    // The maker's mark: children "back" (a disc) and "front" (the bird and the name), white, for tinting.
    static std::shared_ptr<engine::ClassicObject> makerLogo();
    // A word of the game's logo, drawn as a mosaic of small tiles on the pixel font's grid.
    static std::shared_ptr<engine::ClassicObject> logoWord(const std::string& word);
    static std::shared_ptr<engine::ClassicObject> logoPart();

    // Side of one mosaic tile and the pitch between tiles, in logo units.
    static constexpr float CELL = 3.0f;
    static constexpr float CELL_FILL = 2.5f;
};

} // namespace glimmet
