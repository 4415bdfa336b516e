// Plain file output for the baker, with errors that name the file.
#include "TextFile.hpp"

#include <fstream>

namespace glimmet::bake {

// Writes bytes or text to a file, or copies a file, and answers false with a message naming the
// path when a step fails. Text goes through the binary writer, so its line ends reach the disk
// exactly as given, and earlier content is replaced.
bool writeBinaryFile(const std::filesystem::path& path, const void* data, size_t size, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        error = "cannot write " + path.string() + " (check that the folder exists and is writable)";
        return false;
    }
    return true;
}

bool writeTextFile(const std::filesystem::path& path, const std::string& content, std::string& error) {
    return writeBinaryFile(path, content.data(), content.size(), error);
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code code;
    // Resolves symbolic links and fails when nothing is there, so a missing source gets its own
    // message before the copy touches the target.
    const std::filesystem::path source = std::filesystem::canonical(from, code);
    if (code) {
        error = "cannot find " + from.string() + ": " + code.message();
        return false;
    }
    std::filesystem::copy_file(source, to, std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        error = "cannot copy " + source.string() + " to " + to.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace glimmet::bake
