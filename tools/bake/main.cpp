// The asset baker: writes every generated asset of the game into one output folder.
#include "BakeConfig.hpp"
#include "BmFontWriter.hpp"
#include "Dictionaries.hpp"
#include "FontFiles.hpp"
#include "InterfaceAtlas.hpp"
#include "LetterAtlas.hpp"
#include "LinkAtlas.hpp"
#include "MusicSynth.hpp"
#include "PaletteWriter.hpp"
#include "SoundSynth.hpp"
#include "TextFile.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace glimmet::bake;
namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: bake --out <asset folder> --config <assets/config.xml>\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "bake: %s\n", message.c_str());
    return 1;
}

bool makeFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) error = "cannot create the folder " + folder.string() + ": " + code.message();
    return !code;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    fs::path configFile;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--out" || argument == "--config") && i + 1 < argc) {
            (argument == "--out" ? out : configFile) = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (out.empty() || configFile.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::string error;
    const auto config = readBakeConfig(configFile, error);
    if (!config) return fail(error);

    for (const char* folder : {"textures", "fonts", "sfx", "music", "dictionaries"}) {
        if (!makeFolder(out / folder, error)) return fail(error);
    }
    if (!bakeLetterAtlas(*config, out / "textures", error)) return fail(error);
    if (!bakeInterfaceAtlas(out / "textures", error)) return fail(error);
    if (!bakeLinkAtlas(out / "textures", error)) return fail(error);
    // Title SemiBold, body Regular: League Spartan Light is too faint for grey body text at 18 px,
    // and one weight step between them keeps titles and body apart.
    if (!writeBmFont(fonts::kSpartanSemiBold, fonts::kSpartanPackage, "BrandonRegular-46", 46, out / "fonts", error) ||
        !writeBmFont(fonts::kSpartanRegular, fonts::kSpartanPackage, "BrandonLight-46", 46, out / "fonts", error)) {
        return fail(error);
    }
    if (!writePalettes(out, error) || !writeSoundEffects(out / "sfx", error) || !writeMusic(out / "music", error) ||
        !copyDictionaries(config->languages, kSystemHunspellFolder, out / "dictionaries", error) ||
        !copyFile(configFile, out / "config.xml", error)) {
        return fail(error);
    }
    return 0;
}
