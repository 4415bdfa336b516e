// Additive tones with click-free envelopes.
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace glimmet::bake {

namespace {

// Renders tones by adding sine harmonics into a float buffer, and measures or scales the buffer's
// peak. For each sample, addTone works out an envelope and the current frequency, sums the
// harmonics from one running phase, mixes in noise if asked, and adds the product to what the
// buffer already holds. Layered tones can therefore exceed 1, so normalisePeak belongs after the
// last of them.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Deterministic white noise in [-1, 1] from the sample index, so a bake is the same every run.
double hashNoise(uint64_t index) {
    uint64_t x = index * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 53 bits over 2^52 lie between 0 and just under 2; taking 1 away centres them on
    // zero.
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

// Eases from 0 to 1 with flat ends: 0.25 gives about 0.146 and 0.5 gives 0.5. The clamp holds it
// at 1 after the attack and before the release.
double raisedCosine(double progress) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(progress, 0.0, 1.0)); }

}  // namespace

// Twelve notes double the frequency, counted from note 69 at 440 Hz, so note 81 is 880 Hz.
double midiFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void addTone(std::vector<float>& buffer, int sampleRate, const Tone& tone, bool wrap) {
    if (buffer.empty() || sampleRate <= 0 || tone.duration <= 0.0) return;
    const auto count = static_cast<long>(std::lround(tone.duration * sampleRate));
    const auto first = static_cast<long>(std::lround(tone.start * sampleRate));
    const long size = static_cast<long>(buffer.size());
    const double glide = tone.glideTime > 0.0 ? tone.glideTime : tone.duration;
    double phase = 0.0;
    for (long i = 0; i < count; ++i) {
        long index = first + i;
        // The remainder of a negative index is negative in C++, hence the added size: with 100
        // samples, -5 becomes 95.
        if (wrap) index = ((index % size) + size) % size;
        else if (index < 0 || index >= size) continue;

        const double t = static_cast<double>(i) / sampleRate;
        double envelope = tone.amplitude;
        if (tone.attack > 0.0) envelope *= raisedCosine(t / tone.attack);
        if (tone.decay > 0.0) envelope *= std::exp(-t / tone.decay);
        if (tone.release > 0.0) envelope *= raisedCosine((tone.duration - t) / tone.release);

        double frequency = tone.frequency;
        if (tone.endFrequency > 0.0) {
            // Moves by equal ratios in equal times, so the pitch rises evenly to the ear: halfway
            // from 440 to 880 Hz is about 622 Hz. The minimum holds the target once the glide is
            // over.
            frequency = tone.frequency * std::pow(tone.endFrequency / tone.frequency, std::min(t / glide, 1.0));
        }
        double value = 0.0;
        for (size_t k = 0; k < tone.partials.size(); ++k) {
            // Partials above the Nyquist frequency would fold back as harsh tones.
            if (frequency * static_cast<double>(k + 1) >= sampleRate / 2.0) break;
            value += tone.partials[k] * std::sin(phase * static_cast<double>(k + 1));
        }
        if (tone.noise > 0.0) {
            const auto n = static_cast<uint64_t>(index) + static_cast<uint64_t>(first) * 7919u;
            // The difference of neighbouring noise values weakens the low frequencies, and the
            // half keeps it within -1 and 1.
            value += tone.noise * 0.5 * (hashNoise(n) - hashNoise(n + 1));
        }
        buffer[static_cast<size_t>(index)] += static_cast<float>(envelope * value);
        // The phase is accumulated rather than computed from t, so a gliding frequency bends the
        // wave without a jump. Wrapping at a full turn is harmless because harmonics are whole
        // multiples of it.
        phase = std::fmod(phase + kTwoPi * frequency / sampleRate, kTwoPi);
    }
}

double peakLevel(const std::vector<float>& buffer) {
    double peak = 0.0;
    for (float sample : buffer) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

void normalisePeak(std::vector<float>& buffer, double peak) {
    const double current = peakLevel(buffer);
    // Silence has no peak to scale, and the gain would divide by zero.
    if (current <= 0.0) return;
    const double gain = peak / current;
    for (float& sample : buffer) sample = static_cast<float>(sample * gain);
}

}  // namespace glimmet::bake
