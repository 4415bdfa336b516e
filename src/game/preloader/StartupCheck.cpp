// StartupCheck: looks for the files and folders before anything loads, so that a broken install
// stops at a clear message instead of starting onto missing texts and art.
#include "game/preloader/StartupCheck.hpp"

#include <filesystem>

namespace glimmet {

std::optional<StartupCheck::Failure> StartupCheck::missingAsset(const std::string& installFolder)
{
    namespace fs = std::filesystem;
    const fs::path root(installFolder);
    std::error_code failed;
    if (!fs::is_regular_file(root / CONFIG, failed))
        return Failure{CONFIG, "is missing"};
    for (const char* folder : {"_assets/textures/", "_assets/fonts/", "_assets/dictionaries/"}) {
        if (!fs::is_directory(root / folder, failed))
            return Failure{folder, "is missing"};
        if (fs::is_empty(root / folder, failed) || failed)
            return Failure{folder, "is empty"};
    }
    return std::nullopt;
}

StartupCheck::Failure StartupCheck::brokenConfig()
{
    return {CONFIG, "cannot be read as the game's configuration (the log says where it is broken)"};
}

} // namespace glimmet
