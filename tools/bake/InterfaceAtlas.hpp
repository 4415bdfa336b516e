// The "interface" library: logo halves and parts, page dot, badge, bonus burst and hurry-up art.
#pragma once

#include <filesystem>
#include <string>

namespace glimmet::bake {

std::string interfaceFrameName(int number);

// Writes interface.png and interface.xml into the folder.
bool bakeInterfaceAtlas(const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
