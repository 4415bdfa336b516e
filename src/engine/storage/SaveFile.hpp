// The store's file form: a 16-bit big-endian byte count followed by that many bytes of UTF-8 JSON.
#pragma once

#include "engine/platform/LogSink.hpp"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace glimmet::engine {

class SaveFile {
public:
    static constexpr std::size_t MAX_TEXT_BYTES = 65535;

    // False, logged, and the previous file untouched when the text exceeds MAX_TEXT_BYTES or the
    // write fails. Written atomically.
    static bool write(const std::filesystem::path& path, const nlohmann::json& record, const LogSink& log = {});

    // Nothing when the file is missing. A file whose count disagrees with its size or whose text is
    // not JSON is moved aside with the reason logged (its new name in setAside, when given), and
    // nothing is returned.
    static std::optional<nlohmann::json> read(const std::filesystem::path& path, const LogSink& log = {},
                                              std::optional<std::filesystem::path>* setAside = nullptr);

    // The byte form without any file, for callers and the fuzzer: nothing when the text is too long.
    static std::optional<std::string> encode(const nlohmann::json& record);
    // Fills error with the reason when the bytes are not a valid save.
    static std::optional<nlohmann::json> decode(std::string_view bytes, std::string& error);
};

} // namespace glimmet::engine
