// 16-bit PCM mono WAV files from float samples in [-1, 1].
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace glimmet::bake {

std::vector<uint8_t> wavBytes(const std::vector<float>& samples, int sampleRate);
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate, std::string& error);

}  // namespace glimmet::bake
