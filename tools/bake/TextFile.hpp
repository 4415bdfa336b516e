// Writing and copying the baker's plain files.
#pragma once

#include <filesystem>
#include <string>

namespace glimmet::bake {

bool writeTextFile(const std::filesystem::path& path, const std::string& content, std::string& error);
bool writeBinaryFile(const std::filesystem::path& path, const void* data, size_t size, std::string& error);
// Copies the file a path (or symbolic link) leads to.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace glimmet::bake
