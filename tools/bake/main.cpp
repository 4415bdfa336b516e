// The asset baker: writes every generated asset of the game into one output folder.
#include "BakeConfig.hpp"
#include "Dictionaries.hpp"
#include "GameAtlas.hpp"
#include "MusicSynth.hpp"
#include "PaletteWriter.hpp"
#include "PreloaderSheet.hpp"
#include "SoundSynth.hpp"
#include "TextFile.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace glimmet::bake;
namespace fs = std::filesystem;

// Runs the bake in one of two modes: writing only the loading screen's sheet, or filling the asset
// folder with textures, fonts, palettes, sounds, music, dictionaries and the config. The full bake
// reads the config before it clears anything, so an unreadable config leaves the earlier output as
// it was. The steps share one error string, and the first failure ends the run. The exit status is
// 0 for success, 1 for a failed step and 2 for wrong arguments.
constexpr const char* kUsage =
    "usage: bake --out <asset folder> --config <assets/config.xml>\n"
    "       bake --preloader-sheet <source file to write>\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "bake: %s\n", message.c_str());
    return 1;
}

bool makeFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) error = "cannot create the folder " + folder.string() + ": " + code.message();
    // A folder that already exists sets no error code, so baking again into the same place works.
    return !code;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path configFile;
    fs::path preloaderSheet;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option as the last argument has no value to take and ends in the usage text, as does
        // an unknown one. A repeated option replaces the earlier value.
        if ((argument == "--out" || argument == "--config" || argument == "--preloader-sheet") && i + 1 < argc) {
            (argument == "--out" ? out : argument == "--config" ? configFile : preloaderSheet) = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    std::string error;
    if (!preloaderSheet.empty()) {
        // The sheet mode takes no other option, so mixing the modes is refused rather than one
        // being ignored.
        if (!out.empty() || !configFile.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return writePreloaderSheet(preloaderSheet, error) ? 0 : fail(error);
    }
    if (out.empty() || configFile.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const auto config = readBakeConfig(configFile, error);
    if (!config) return fail(error);

    // The game loads every file in these two, so pictures an older baker wrote must not stay behind.
    for (const char* folder : {"textures", "fonts"}) {
        std::error_code code;
        // A folder that does not exist is no error here, so the first bake passes as well.
        fs::remove_all(out / folder, code);
        if (code) return fail("cannot clear the folder " + (out / folder).string() + ": " + code.message());
    }
    // The last three are created when missing but not cleared, so files in them stay until a step
    // below overwrites them.
    for (const char* folder : {"textures", "fonts", "sfx", "music", "dictionaries"}) {
        if (!makeFolder(out / folder, error)) return fail(error);
    }
    if (!bakeGameAtlas(*config, out / "textures", out / "fonts", error)) return fail(error);
    // The chain stops at the first step that fails, so error holds that step's message. The config
    // is copied last, after the other steps have succeeded.
    if (!writePalettes(out, error) || !writeSoundEffects(out / "sfx", error) || !writeMusic(out / "music", error) ||
        !copyDictionaries(config->languages, kSystemHunspellFolder, out / "dictionaries", error) ||
        !copyFile(configFile, out / "config.xml", error)) {
        return fail(error);
    }
    return 0;
}
