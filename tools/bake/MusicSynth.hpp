// The music loops: calm ones for menus, light driving ones for games, each seamlessly loopable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

inline constexpr int kMusicSampleRate = 22050;
// About -12 dBFS: music sits under the effects.
inline constexpr double kMusicPeak = 0.25;

struct MusicTrack {
    std::string name;  // written as <name>.wav
    std::vector<float> samples;
};

std::vector<MusicTrack> synthesiseMusic();

// Writes every loop into the folder.
bool writeMusic(const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
