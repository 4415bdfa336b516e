// Length-prefixed JSON save files.
#include "engine/storage/SaveFile.hpp"

#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/JsonText.hpp"

namespace glimmet::engine {

namespace {

// Puts the byte count in front of the text, high byte first, as decode expects.
std::optional<std::string> encodeText(const std::string& text)
{
    // 65535 is the largest count two bytes can hold; a longer text would have its count cut off.
    if (text.size() > SaveFile::MAX_TEXT_BYTES)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() + 2);
    // For 300 bytes of text the two count bytes are 0x01 and 0x2C.
    bytes.push_back(static_cast<char>((text.size() >> 8) & 0xff));
    bytes.push_back(static_cast<char>(text.size() & 0xff));
    bytes += text;
    return bytes;
}

} // namespace

std::optional<std::string> SaveFile::encode(const nlohmann::json& record)
{
    return encodeText(storeText(record, {}));
}

std::optional<nlohmann::json> SaveFile::decode(std::string_view bytes, std::string& error)
{
    if (bytes.size() < 2) {
        error = "shorter than its 2-byte length (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    // The bytes go through unsigned char because a signed char of 0x80 or more would extend its
    // sign into the count. 0x01 and 0x2C give 256 + 44 = 300.
    const std::size_t count = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[0])) << 8)
        | static_cast<unsigned char>(bytes[1]);
    const std::size_t held = bytes.size() - 2;
    // Refuses both a file that was cut short and one with extra bytes. A count of 0 with no text
    // passes here, and parseStoreText then refuses the empty text.
    if (count != held) {
        error = "its length says " + std::to_string(count) + " bytes of text but it holds " + std::to_string(held);
        return std::nullopt;
    }
    return parseStoreText(bytes.substr(2), error);
}

bool SaveFile::write(const std::filesystem::path& path, const nlohmann::json& record, const LogSink& log)
{
    // Calls the two halves of encode separately, to log through the caller's sink and to have the
    // size for the message.
    const std::string text = storeText(record, log);
    const auto bytes = encodeText(text);
    if (!bytes) {
        warn(log, "SaveFile: the record needs " + std::to_string(text.size()) + " bytes of text, more than the "
                        + std::to_string(MAX_TEXT_BYTES) + " a save file holds; kept the previous " + path.string());
        return false;
    }
    return AtomicFile::write(path, *bytes, log);
}

std::optional<nlohmann::json> SaveFile::read(const std::filesystem::path& path, const LogSink& log,
                                             std::optional<std::filesystem::path>* setAside)
{
    std::string error;
    const auto bytes = AtomicFile::read(path, error);
    auto record = bytes ? decode(*bytes, error) : std::nullopt;
    // A missing file leaves error empty, so it is not moved and setAside is not touched.
    if (!record && !error.empty()) {
        auto target = AtomicFile::moveAside(path, error, log);
        // Becomes empty when the move failed, so the caller does not look for a file that is not
        // there.
        if (setAside)
            *setAside = std::move(target);
    }
    return record;
}

} // namespace glimmet::engine
