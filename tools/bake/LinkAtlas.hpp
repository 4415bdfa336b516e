// The "links" library: the four link lines drawn between selected tiles, at a 160-pixel tile scale.
#pragma once

#include <filesystem>
#include <string>

namespace glimmet::bake {

// Writes links.png and links.xml into the folder.
bool bakeLinkAtlas(const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
