// Feeds arbitrary bytes to the records store loader and the save file reader through a real file.
#include "engine/storage/LocalStore.hpp"
#include "engine/storage/SaveFile.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Writes each input to disk twice, first at the path the store names and then as a save file, and
// traps when what a reader accepted fails its round trip. Both files live in one folder, made on
// first use and named after the process id, so fuzzers running side by side do not overwrite each
// other. A run that reaches its end empties the folder, so the next input starts without
// leftovers.
const std::filesystem::path& folder()
{
    static const std::filesystem::path path = [] {
        auto made = std::filesystem::temp_directory_path() / ("glimmet-store-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return path;
}

void writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes are flushed
    // before a reader opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace glimmet::engine;
    const LogSink quiet = [](std::string_view) {};

    LocalStore store(folder(), "glimmet", quiet);
    writeFile(store.path(), data, size);
    const nlohmann::json loaded = store.load();
    if (!loaded.is_object())
        __builtin_trap();
    // Whatever loaded must save and load back unchanged (numbers aside, which JSON may respell).
    if (store.save(loaded) && store.load().dump() != loaded.dump())
        __builtin_trap();

    const auto savePath = folder() / "glimmet.sav";
    writeFile(savePath, data, size);
    if (const auto record = SaveFile::read(savePath, quiet)) {
        const auto bytes = SaveFile::encode(*record);
        std::string error;
        if (bytes && !SaveFile::decode(*bytes, error))
            __builtin_trap();
    }

    std::error_code ec;
    // Removes the entries but not the folder itself: folder() creates it once per process, and
    // later runs write into it again.
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove(entry.path(), ec);
    return 0;
}
