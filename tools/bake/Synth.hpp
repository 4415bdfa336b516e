// The synthesis voice shared by sound effects and music: enveloped additive tones.
#pragma once

#include <vector>

namespace glimmet::bake {

struct Tone {
    double start = 0.0;      // seconds
    double duration = 0.2;   // seconds, release included
    double frequency = 440.0;
    double endFrequency = 0.0;  // glides exponentially to it when set
    double glideTime = 0.0;     // seconds the glide takes; 0 means the whole duration
    double amplitude = 1.0;
    double attack = 0.005;   // raised-cosine rise
    double decay = 0.0;      // exponential time constant; 0 holds the level
    double release = 0.02;   // raised-cosine fall at the end, so every tone ends on silence
    std::vector<double> partials = {1.0};  // amplitude of harmonic 1, 2, 3, ...
    double noise = 0.0;      // high-passed noise mixed in (ticks and hats)
};

double midiFrequency(int note);

// Adds the tone into the buffer. With wrap set, what runs past the end continues at the start:
// a loop rendered that way joins seamlessly.
void addTone(std::vector<float>& buffer, int sampleRate, const Tone& tone, bool wrap = false);

// Scales the buffer so its largest magnitude is exactly peak.
void normalisePeak(std::vector<float>& buffer, double peak);

double peakLevel(const std::vector<float>& buffer);

}  // namespace glimmet::bake
