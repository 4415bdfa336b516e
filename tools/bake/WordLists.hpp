// The word lists of the board solver: every form of a Hunspell dictionary that the game's spell check takes.
#pragma once

#include "core/WordCheck.hpp"
#include "core/WordList.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

// The forms that Hunspell's own unmunch tool expands from a word file and its affix file, one a
// line (some still carry "/flags" that it could not expand).
bool expandForms(const std::filesystem::path& words, const std::filesystem::path& affix, std::string& forms,
                 std::string& error);

// The forms lower-cased, those of the letters a-z only that the checker accepts.
core::WordList makeWordList(const std::string& forms, const core::SpellChecker& checker);

// For every language L: <systemFolder>/L.dic and L.aff expanded into <outFolder>/L/ under the word
// list's name, the languages side by side.
bool bakeWordLists(const std::vector<std::string>& languages, const std::filesystem::path& systemFolder,
                   const std::filesystem::path& outFolder, std::string& error);

}  // namespace glimmet::bake
