// The loading screen's art: the maker's mark, its name, the game's logo and a small font, baked
// into a C++ source that the game embeds, because the loading screen shows before any asset loads.
#pragma once

#include <filesystem>
#include <string>

namespace glimmet::bake {

// Pixels of the sheet's pictures per unit of the loading screen's logos: the largest view scale,
// so that the art is never drawn larger than it was baked.
inline constexpr int kPreloaderPixelsPerUnit = 4;

// Writes the source (and the sheet beside it as a PNG of the same name, to look at).
bool writePreloaderSheet(const std::filesystem::path& source, std::string& error);

}  // namespace glimmet::bake
