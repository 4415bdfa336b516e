// What the baker needs from config.xml: the icons to draw and the languages to ship dictionaries for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::bake {

struct IconEntry {
    std::string id;
    int value = 0;            // glyph number in the letters library
    char32_t codePoint = 0;   // Fork Awesome character
};

struct BakeConfig {
    std::vector<IconEntry> icons;
    std::vector<std::string> languages;
};

// The colour marks: frame kFirstColourMark + i is the shape of palette colour index i.
inline constexpr int kFirstColourMark = 111;
inline constexpr int kColourMarkCount = 7;

// Glyph numbers the baker draws itself, whatever the configuration says; an icon may not take them.
bool isFixedLetterFrame(int number);
// The Fork Awesome character of a fixed frame that is an icon (the win trophy, the pointer hand).
std::optional<char32_t> fixedLetterIcon(int number);

std::optional<BakeConfig> parseBakeConfig(const std::string& xml, std::string& error);
std::optional<BakeConfig> readBakeConfig(const std::filesystem::path& file, std::string& error);

}  // namespace glimmet::bake
