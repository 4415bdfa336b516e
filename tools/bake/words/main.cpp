// The word list baker: the board solver's lists for every language of config.xml, apart from the
// other assets so that a change of art never bakes them again.
#include "BakeConfig.hpp"
#include "Dictionaries.hpp"
#include "WordLists.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path out;
    fs::path configFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string argument = argv[i];
        if (argument == "--out")
            out = argv[i + 1];
        else if (argument == "--config")
            configFile = argv[i + 1];
    }
    if (out.empty() || configFile.empty() || argc != 5) {
        std::fputs("usage: bake_words --out <asset folder> --config <assets/config.xml>\n", stderr);
        return 2;
    }
    std::string error;
    const auto config = glimmet::bake::readBakeConfig(configFile, error);
    if (!config || !glimmet::bake::bakeWordLists(config->languages, glimmet::bake::kSystemHunspellFolder,
                                                 out / "dictionaries", error)) {
        std::fprintf(stderr, "bake_words: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
