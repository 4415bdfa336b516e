// File writes that a crash cannot leave half done, and setting aside files that cannot be read.
#pragma once

#include "engine/platform/LogSink.hpp"
#include "engine/storage/FolderLock.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::engine {

// What a write did. Built without logging, so that a write may run on a worker thread and the
// main thread tells the player and the log.
struct WriteResult {
    bool ok = true;
    // The system's errno when the system refused (EROFS, ENOSPC...), 0 otherwise.
    int error = 0;
    // Why it failed; or, when ok, a warning worth logging (the folder could not be synced).
    std::string message;
};

class AtomicFile {
public:
    // Writes a temporary file of its own beside path ("<path>.tmp-XXXXXX", so two writers never
    // share one), syncs it, renames it over path and syncs the folder: after a crash at any moment
    // path holds either its old or its new content, never a mix.
    static WriteResult write(const std::filesystem::path& path, std::string_view bytes);
    // The same, with a failure or warning sent to log; true when path holds bytes.
    static bool write(const std::filesystem::path& path, std::string_view bytes, const LogSink& log);

    // Deletes the "<path>.tmp-XXXXXX" files that writes killed half way left behind, each one logged,
    // and nothing else. Only while lock is held: without it another game may be writing one now.
    // Returns how many it removed.
    static int removeStaleTemporaries(const std::filesystem::path& path, const FolderLock& lock, const LogSink& log);

    // The whole file, or nothing when it is missing (error stays empty: normal on a first run) or
    // cannot be read (error says why).
    static std::optional<std::string> read(const std::filesystem::path& path, std::string& error);

    // Renames a file that cannot be used to "<path>.broken-YYYYMMDD-HHMMSS" (with "-2", "-3"... when
    // that exists) so that the player's data is kept for rescue instead of being overwritten.
    // Returns the new path, or nothing when the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string_view reason,
                                                          const LogSink& log);

    // Like moveAside, but the file stays in place and a copy is kept under the broken name: for a
    // file that can be read but holds parts the game must drop.
    static std::optional<std::filesystem::path> copyAside(const std::filesystem::path& path, std::string_view reason,
                                                          const LogSink& log);
};

} // namespace glimmet::engine
