// The game's sound effects, synthesised: soft enveloped blips, never clipped or clicked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

inline constexpr int kEffectSampleRate = 44100;
// About -6 dBFS, leaving room for effects that overlap.
inline constexpr double kEffectPeak = 0.5;

struct SoundEffect {
    std::string id;  // written as SFX-<id>.wav
    std::vector<float> samples;
};

std::vector<SoundEffect> synthesiseEffects();

// Writes every effect into the folder.
bool writeSoundEffects(const std::filesystem::path& folder, std::string& error);

}  // namespace glimmet::bake
