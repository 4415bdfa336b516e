// Recipes of the sound effects.
#include "SoundSynth.hpp"

#include "Synth.hpp"
#include "WavFile.hpp"

#include <algorithm>

namespace glimmet::bake {

namespace {

// Builds each sound effect from a few tones, mixes them into one sample buffer and writes it as a
// WAV file. The recipes mostly make their tones with note, which fills in a common envelope;
// render then sizes the buffer, adds the tones and scales the sum to one shared peak. Since the
// scaling comes last, the amplitudes in a recipe set only the balance between its tones, not the
// loudness of the file.
const std::vector<double> kSoft = {1.0, 0.12, 0.03};
const std::vector<double> kChime = {1.0, 0.35, 0.12, 0.05};
// Odd harmonics falling off like a triangle wave: round and low without buzz.
const std::vector<double> kTriangle = {1.0, 0.0, 0.11, 0.0, 0.04};

SoundEffect render(std::string id, const std::vector<Tone>& tones, double tail = 0.0) {
    double length = 0.0;
    for (const Tone& tone : tones) length = std::max(length, tone.start + tone.duration);
    // The buffer reaches to the latest end of a tone plus the tail; the extra sample keeps it from
    // being empty. WordOK ends at 0.09 + 0.5 = 0.59 s, about 26019 samples.
    std::vector<float> samples(static_cast<size_t>((length + tail) * kEffectSampleRate) + 1, 0.0f);
    for (const Tone& tone : tones) addTone(samples, kEffectSampleRate, tone);
    normalisePeak(samples, kEffectPeak);
    return {std::move(id), std::move(samples)};
}

Tone note(double start, int midi, double duration, double decay, const std::vector<double>& partials, double amplitude = 1.0) {
    Tone tone;
    tone.start = start;
    tone.frequency = midiFrequency(midi);
    tone.duration = duration;
    tone.decay = decay;
    tone.partials = partials;
    tone.amplitude = amplitude;
    tone.attack = 0.004;
    // A third of the duration caps the release, so that short notes keep some body: the 0.09 s
    // Button note fades over 0.03 s instead of 0.05 s.
    tone.release = std::min(0.05, duration / 3.0);
    return tone;
}

}  // namespace

std::vector<SoundEffect> synthesiseEffects() {
    std::vector<SoundEffect> effects;

    // Slides up five semitones, from note 78 to 83, within the first 0.03 s and stays there for
    // the rest of its 0.09 s.
    Tone button = note(0.0, 78, 0.09, 0.035, kSoft);
    button.endFrequency = midiFrequency(83);
    button.glideTime = 0.03;
    button.attack = 0.003;
    effects.push_back(render("Button", {button}));

    effects.push_back(render("TileSelect", {note(0.0, 84, 0.14, 0.05, kSoft)}));

    // A rising fourth, G5 to C6.
    effects.push_back(render("WordOK", {note(0.0, 79, 0.4, 0.2, kChime, 0.8), note(0.09, 84, 0.5, 0.26, kChime)}));

    // A falling fourth; the second note enters at 0.13 s, before the first ends at 0.2 s, so the
    // two overlap.
    effects.push_back(render("WordFail", {note(0.0, 60, 0.2, 0.16, kTriangle), note(0.13, 55, 0.38, 0.22, kTriangle)}));

    // A woodblock: a short knock with the inharmonic overtones of a struck bar.
    Tone tick;
    tick.frequency = 1250.0;
    tick.duration = 0.06;
    tick.decay = 0.014;
    tick.attack = 0.001;
    tick.release = 0.01;
    tick.partials = {1.0};
    tick.noise = 0.15;
    // Starts as a copy of the knock, so timing and attack stay equal. It sounds at 1250 * 2.76 =
    // 3450 Hz, dies away sooner, and drops the noise so that it is not mixed in twice.
    Tone overtone = tick;
    overtone.frequency = 1250.0 * 2.76;
    overtone.decay = 0.008;
    overtone.amplitude = 0.3;
    overtone.noise = 0.0;
    effects.push_back(render("Tick", {tick, overtone}));

    // A C major chord, C6, E6 and G6 struck together, with the upper two quieter.
    effects.push_back(render("Go", {note(0.0, 84, 0.7, 0.3, kChime), note(0.0, 88, 0.7, 0.3, kChime, 0.7),
                                    note(0.0, 91, 0.7, 0.3, kChime, 0.6)}));

    // High-low, with a short rest after it so three plays in a row stay three distinct calls.
    effects.push_back(render("HurryUp", {note(0.0, 81, 0.12, 0.0, kSoft), note(0.13, 76, 0.14, 0.0, kSoft)}, 0.08));

    // The notes of Go one after the other, 0.07 s apart, with a longer C7 on top.
    effects.push_back(render("Achievement", {note(0.0, 84, 0.35, 0.18, kChime, 0.7), note(0.07, 88, 0.35, 0.18, kChime, 0.7),
                                             note(0.14, 91, 0.35, 0.2, kChime, 0.75), note(0.21, 96, 0.7, 0.3, kChime, 0.8)}));

    // Climbs C5, E5, G5, C6 in steps of 0.12 s; a quiet C5 and E5 join the last note to fill out
    // the closing chord.
    effects.push_back(render("Win", {note(0.0, 72, 0.3, 0.2, kChime), note(0.12, 76, 0.3, 0.2, kChime),
                                     note(0.24, 79, 0.3, 0.2, kChime), note(0.36, 84, 0.9, 0.4, kChime),
                                     note(0.36, 72, 0.9, 0.45, kSoft, 0.35), note(0.36, 76, 0.9, 0.45, kSoft, 0.35)}));

    // Down a D minor triad, softly.
    effects.push_back(render("Lose", {note(0.0, 69, 0.4, 0.3, kTriangle), note(0.22, 65, 0.4, 0.3, kTriangle),
                                      note(0.44, 62, 1.0, 0.5, kTriangle)}));
    return effects;
}

bool writeSoundEffects(const std::filesystem::path& folder, std::string& error) {
    for (const SoundEffect& effect : synthesiseEffects()) {
        // The first file that cannot be written ends the loop, and those written before it stay.
        // The folder must already exist.
        if (!writeWav(folder / ("SFX-" + effect.id + ".wav"), effect.samples, kEffectSampleRate, error)) return false;
    }
    return true;
}

}  // namespace glimmet::bake
