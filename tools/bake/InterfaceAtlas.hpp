// The "interface" library: logo halves and parts, page dot, badge, bonus burst and hurry-up art.
#pragma once

#include "AtlasPacker.hpp"
#include "Mask.hpp"

#include <string>

namespace glimmet::bake {

std::string interfaceFrameName(int number);

// The logo's halves "GLIM" and "MET" in the logo's letters, and one of its small tiles; the
// loading screen shows the same.
bool logoHalves(Mask& left, Mask& right, std::string& error);
Mask logoPart();

// Draws the frames onto the sheet.
bool addInterfaceFrames(AtlasPacker& sheet, std::string& error);

}  // namespace glimmet::bake
