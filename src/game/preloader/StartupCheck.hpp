// What start-up cannot go on without: the configuration and the texture, font and dictionary folders.
#pragma once

#include <optional>
#include <string>

namespace glimmet {

class StartupCheck {
public:
    struct Failure {
        std::string file;   // as the install names it, e.g. "_assets/config.xml"
        std::string reason; // what is wrong with it, e.g. "is missing"
        // The file and what is wrong with it, e.g. "_assets/config.xml is missing".
        std::string problem() const { return file + " " + reason; }
        // The problem and how to fix it, for the log.
        std::string message() const { return problem() + "; " + FIX; }
    };

    // The first of the game's own files and folders that is missing (or an empty folder) under
    // `installFolder`; none when all are there. Their contents are judged as they load.
    static std::optional<Failure> missingAsset(const std::string& installFolder);
    // The configuration, when it loaded as nothing or as something that is not the game's.
    static Failure brokenConfig();

    static constexpr const char* CONFIG = "_assets/config.xml";
    static constexpr const char* FIX = "reinstall the game (or rebuild its assets) to replace it";
};

} // namespace glimmet
