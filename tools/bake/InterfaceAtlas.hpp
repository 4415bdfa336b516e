// The "interface" library: logo halves and parts, page dot, badge, bonus burst and hurry-up art.
#pragma once

#include "AtlasPacker.hpp"

#include <string>

namespace glimmet::bake {

std::string interfaceFrameName(int number);

// Draws the frames onto the sheet.
bool addInterfaceFrames(AtlasPacker& sheet, std::string& error);

}  // namespace glimmet::bake
