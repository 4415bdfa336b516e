// Copies the system's Hunspell dictionaries under the names the game looks for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

inline constexpr const char* kSystemHunspellFolder = "/usr/share/hunspell";

// The Debian package that installs the dictionary of a locale such as fr_FR.
std::string hunspellPackage(const std::string& language);

// For every language L: <systemFolder>/L.aff and L.dic (links followed) to
// <outFolder>/L/L_aff.aff and L_dic.dic. A missing dictionary is an error naming its package.
bool copyDictionaries(const std::vector<std::string>& languages, const std::filesystem::path& systemFolder,
                      const std::filesystem::path& outFolder, std::string& error);

}  // namespace glimmet::bake
