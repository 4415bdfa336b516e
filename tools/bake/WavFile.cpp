// RIFF/WAVE writing, little-endian whatever the host.
#include "WavFile.hpp"

#include "TextFile.hpp"

#include <algorithm>
#include <cmath>

namespace glimmet::bake {

namespace {

// Lays out a whole WAV file in memory and hands the finished bytes to the file writer in one go.
// Numbers are split by shifts, lowest byte first, and put32 does so through two put16 calls, low
// half first.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The tag must have at least four characters, and its terminator is not written; hence the blank
// in "fmt ".
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> wavBytes(const std::vector<float>& samples, int sampleRate) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBytesPerSample = 2;
    const auto dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<uint32_t>(sampleRate);

    std::vector<uint8_t> out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    // Counts what follows this field: 36 more header bytes and the samples. 100 samples make 200
    // data bytes, 236 here and a file of 244.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, rate);
    // Bytes per second: 44100 * 1 * 2 = 88200 at the effects' rate.
    put32(out, rate * kChannels * kBytesPerSample);
    put16(out, kChannels * kBytesPerSample);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataSize);
    for (float sample : samples) {
        // The clamp keeps the value inside 16 bits, where it would otherwise wrap into a loud
        // click. 1 becomes 32767, -1 becomes -32767 and 0.5 rounds to 16384.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))));
    }
    return out;
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate, std::string& error) {
    const std::vector<uint8_t> bytes = wavBytes(samples, sampleRate);
    return writeBinaryFile(path, bytes.data(), bytes.size(), error);
}

}  // namespace glimmet::bake
