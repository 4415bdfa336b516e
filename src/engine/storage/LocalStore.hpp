// The player's records store: one JSON object kept in a file of the user's data folder.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace glimmet::engine {

class LocalStore {
public:
    // The store lives in "<folder>/<name>.json"; folder is SDL_GetPrefPath or the runner's save folder.
    LocalStore(std::filesystem::path folder, std::string name, LogSink log = {});

    // The stored object; an empty object when there is none yet. A file that cannot be read or is
    // not a JSON object is moved aside (never deleted), the reason is logged, and the store starts empty.
    nlohmann::json load();

    // Replaces the stored object atomically. Refuses anything but an object, since load would have to
    // set it aside as broken. False, with the reason logged, when nothing was written.
    bool save(const nlohmann::json& store);

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    LogSink m_log;
};

} // namespace glimmet::engine
