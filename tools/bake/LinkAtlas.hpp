// The "links" library: the four link lines drawn between selected tiles, at a 160-pixel tile scale.
#pragma once

#include "AtlasPacker.hpp"

namespace glimmet::bake {

// Draws the frames onto the sheet.
void addLinkFrames(AtlasPacker& sheet);

}  // namespace glimmet::bake
