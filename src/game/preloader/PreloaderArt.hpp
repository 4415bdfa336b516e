// The loading screen's own art, drawn from the sheet baked into the application, because no asset
// exists yet when it shows.
#pragma once

#include "engine/classic/ClassicObject.hpp"
#include "engine/classic/ClassicSheet.hpp"

#include <memory>
#include <string>

namespace glimmet {

class PreloaderArt {
public:
    // Registers the skins "MakerLogo", "GameLogoLeft", "GameLogoRight" and "GameLogoPart" with GenericItem.
    static void registerSkins();

    // The sheet, shared by everything the loading screen draws; decoded when nothing holds it.
    static std::shared_ptr<const engine::ClassicSheet> sheet();

    // The maker's mark: children "back" (the disc, open where the bird is) and "front" (the bird
    // and the name), white, for tinting; in logo units.
    static std::shared_ptr<engine::ClassicObject> makerLogo();
    // A frame of the sheet, in logo units.
    static std::shared_ptr<engine::ClassicObject> bitmap(const std::string& frame);
};

} // namespace glimmet
