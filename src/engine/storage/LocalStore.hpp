// The player's records store: one JSON object kept in a file of the user's data folder.
#pragma once

#include "engine/platform/LogSink.hpp"
#include "engine/storage/AtomicFile.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::engine {

class LocalStore {
public:
    // The store lives in "<folder>/<name>.json"; folder is SDL_GetPrefPath or the runner's save folder.
    LocalStore(std::filesystem::path folder, std::string name, LogSink log = {});
    static std::filesystem::path pathFor(const std::filesystem::path& folder, const std::string& name);

    // The stored object; an empty object when there is none yet. A file that cannot be read or is
    // not a JSON object is moved aside (never deleted), the reason is logged, and the store starts empty.
    nlohmann::json load();

    // The text that write stores. Refuses anything but an object, since load would have to set it
    // aside as broken: nothing, with the reason logged.
    std::optional<std::string> encode(const nlohmann::json& store);
    // Replaces the stored object atomically by text from encode. Logs nothing: safe on a worker.
    WriteResult write(std::string_view text) const;
    // encode and write, with a failure logged. False when nothing was written.
    bool save(const nlohmann::json& store);

    // The file that load set aside as broken, if it did.
    const std::optional<std::filesystem::path>& setAside() const { return m_setAside; }

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    LogSink m_log;
    std::optional<std::filesystem::path> m_setAside;
};

} // namespace glimmet::engine
