// The service's configuration: where its database and the game's assets are, its limits and its tournament cycles.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::server {

struct CycleConfig {
    int cycle = 1;
    // Seconds from a tournament's opening to its closing; the next one opens as it closes.
    long long length = 86400;
    // The game's length in seconds.
    int time = 120;
    // Rules beyond the defaults, as the game reads them: "key:value,key:value".
    std::string params;
    std::string title;
};

struct ServiceConfig {
    // "sqlite:PATH" or "postgresql://..."; a relative SQLite path lies in dataFolder.
    std::string database = "sqlite:glimmet-server.sqlite";
    std::filesystem::path dataFolder;
    // The game's _assets folder: config.xml and dictionaries/.
    std::filesystem::path assets = "_assets";
    std::string host = "127.0.0.1";
    int port = 8080;
    int threads = 8;
    int writesPerMinute = 12;
    int nameLength = 24;
    std::vector<CycleConfig> cycles = {{1, 86400, 120, "", ""}, {2, 604800, 180, "diagonals:0", ""}};

    // Reads the JSON file; keys it lacks keep the defaults above. Relative paths are taken from
    // the file's folder (assets) and the data folder (the SQLite file). Throws std::runtime_error
    // naming the file and the key that is wrong.
    static ServiceConfig load(const std::filesystem::path& file);
    // The data folder when the configuration names none: $XDG_DATA_HOME/Glimmet/server, else
    // ~/.local/share/Glimmet/server.
    static std::filesystem::path defaultDataFolder();
    // database with a relative SQLite path placed in dataFolder.
    std::string databaseUrl() const;
};

} // namespace glimmet::server
