// File writes that a crash cannot leave half done, and setting aside files that cannot be read.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::engine {

class AtomicFile {
public:
    // Writes "<path>.tmp", flushes and syncs it, renames it over path and syncs the folder: after a
    // crash at any moment path holds either its old or its new content, never a mix.
    static bool write(const std::filesystem::path& path, std::string_view bytes, const LogSink& log);

    // The whole file, or nothing when it is missing (error stays empty: normal on a first run) or
    // cannot be read (error says why).
    static std::optional<std::string> read(const std::filesystem::path& path, std::string& error);

    // Renames a file that cannot be used to "<path>.broken-YYYYMMDD-HHMMSS" (with "-2", "-3"... when
    // that exists) so that the player's data is kept for rescue instead of being overwritten.
    // Returns the new path, or nothing when the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string_view reason,
                                                          const LogSink& log);
};

} // namespace glimmet::engine
