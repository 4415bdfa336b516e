// Chord progressions and patterns of the music loops, rendered with wrap-around so that notes
// ringing past the end of the loop fade out over its start: the join is inaudible.
#include "MusicSynth.hpp"

#include "Synth.hpp"
#include "WavFile.hpp"

#include <cmath>

namespace glimmet::bake {

namespace {

// Four song functions each walk a chord table bar by bar and place notes, in seconds from the
// loop's start, into a Loop. The Loop mixes every tone into one sample buffer, so the order of
// notes within a song does not shape the arrangement. Its finish method scales the mix and gives
// the buffer away, so it has to be the last call. writeMusic then saves each rendered track as a
// WAV file.
const std::vector<double> kPad = {1.0, 0.25, 0.08};
const std::vector<double> kBell = {1.0, 0.0, 0.22, 0.0, 0.06};
const std::vector<double> kBass = {1.0, 0.35, 0.1};
const std::vector<double> kPluck = {1.0, 0.45, 0.2, 0.08};

// A chord as MIDI notes, lowest first; the first note is the root.
using Chord = std::vector<int>;

// Holds the tempo and the mix of one song. A bar is fixed at four beats, here and in the patterns
// below.
class Loop {
public:
    // The length is fixed up front because wrapped notes need to know where the loop ends. At 120
    // bpm a beat is 0.5 s, so 12 bars last 24 s, or 529200 samples; other tempos may need the
    // rounding. bpm must not be zero.
    Loop(double bpm, int bars) : m_beat(60.0 / bpm), m_bars(bars) {
        m_samples.assign(static_cast<size_t>(std::lround(bars * 4 * m_beat * kMusicSampleRate)), 0.0f);
    }

    double beat() const { return m_beat; }
    int bars() const { return m_bars; }
    // Bars count from 0: at 120 bpm bar 3 starts at 6 s.
    double barStart(int bar) const { return bar * 4 * m_beat; }

    void play(double start, int midi, double duration, double amplitude, const std::vector<double>& partials,
              double attack, double decay, double release) {
        Tone tone;
        tone.start = start;
        tone.frequency = midiFrequency(midi);
        tone.duration = duration;
        tone.amplitude = amplitude;
        tone.partials = partials;
        tone.attack = attack;
        tone.decay = decay;
        tone.release = release;
        // The final true asks for wrap-around, so a note near the end carries on over the loop's
        // opening bars.
        addTone(m_samples, kMusicSampleRate, tone, true);
    }

    void add(const Tone& tone) { addTone(m_samples, kMusicSampleRate, tone, true); }

    // Sustained chord under a whole bar, overlapping the next one a little so changes are smooth.
    void pad(int bar, const Chord& chord, double amplitude) {
        for (int note : chord) {
            // The extra 0.6 s outlasts the next chord's 0.5 s attack, so the old chord still
            // sounds while the new one swells. The last bar's surplus wraps onto the first.
            play(barStart(bar), note, 4 * m_beat + 0.6, amplitude, kPad, 0.5, 0.0, 0.9);
        }
    }

    void kick(double start) {
        Tone tone;
        tone.start = start;
        tone.frequency = 120.0;
        // The fall from 120 to 48 Hz within 0.09 s makes the thump. play has no glide, so the tone
        // is built by hand.
        tone.endFrequency = 48.0;
        tone.glideTime = 0.09;
        tone.duration = 0.22;
        tone.amplitude = 0.9;
        tone.attack = 0.002;
        tone.decay = 0.09;
        tone.release = 0.05;
        add(tone);
    }

    void hat(double start, double amplitude) {
        Tone tone;
        tone.start = start;
        tone.frequency = 7000.0;
        // A single partial of zero strength mutes the pitched part and leaves the noise, whose
        // level is what the amplitude argument sets.
        tone.partials = {0.0};
        tone.noise = amplitude;
        tone.duration = 0.05;
        tone.attack = 0.001;
        tone.decay = 0.015;
        tone.release = 0.02;
        add(tone);
    }

    std::vector<float> finish() {
        // Overlapping notes can add up to more than full scale, so levels are settled only here.
        // The amplitudes in the songs therefore matter relative to each other, not as final
        // loudness.
        normalisePeak(m_samples, kMusicPeak);
        // The buffer is moved out, so the Loop must not be played into or finished again.
        return std::move(m_samples);
    }

private:
    double m_beat;
    int m_bars;
    std::vector<float> m_samples;
};

// Calm, in C: pad, a slow bell figure in eighths with rests, bass on beats one and three.
std::vector<float> optionsOne() {
    const std::vector<Chord> chords = {{48, 52, 55, 59}, {45, 48, 52, 55}, {41, 45, 48, 52}, {43, 47, 50, 57},
                                       {48, 52, 55, 59}, {40, 43, 47, 52}, {41, 45, 48, 52}, {43, 48, 50, 55}};
    Loop loop(76.0, static_cast<int>(chords.size()));
    // Entries index the chord's notes and -1 is a rest. Index 3 is used, so every chord in this
    // song needs four notes.
    const int figure[] = {0, 2, 3, -1, 2, 1, 3, -1};
    for (int bar = 0; bar < loop.bars(); ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        loop.pad(bar, chord, 0.12);
        for (int beat : {0, 2}) {
            // The bass takes the chord's root an octave down.
            loop.play(loop.barStart(bar) + beat * loop.beat(), chord[0] - 12, 1.6 * loop.beat(), 0.5, kBass, 0.01, 0.9, 0.3);
        }
        for (int step = 0; step < 8; ++step) {
            if (figure[step] < 0) continue;
            // Two octaves up: step 0 of the first bar picks note 48 and plays 72.
            const int note = chord[static_cast<size_t>(figure[step])] + 24;
            loop.play(loop.barStart(bar) + step * loop.beat() / 2.0, note, 1.4, 0.22, kBell, 0.006, 0.45, 0.4);
        }
    }
    return loop.finish();
}

// Calm, in D: pad, a quarter-note melody that walks the chord, long bass notes.
std::vector<float> optionsTwo() {
    const std::vector<Chord> chords = {{50, 54, 57, 61}, {47, 50, 54, 57}, {43, 47, 50, 54}, {45, 49, 52, 57},
                                       {50, 54, 57, 62}, {40, 43, 47, 50}, {43, 47, 50, 55}, {45, 49, 52, 55}};
    // One row per chord, one entry per beat, -1 for a rest. The bar count comes from the chord
    // table, so a chord added there needs a row here or the lookup runs past the end.
    const int melody[8][4] = {{2, 3, 1, 2}, {3, 2, 1, 0}, {1, 2, 3, 2}, {3, 1, 2, -1},
                              {3, 2, 3, 1}, {2, 3, 2, 1}, {0, 1, 2, 3}, {2, 1, 3, -1}};
    Loop loop(70.0, static_cast<int>(chords.size()));
    for (int bar = 0; bar < loop.bars(); ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        loop.pad(bar, chord, 0.11);
        loop.play(loop.barStart(bar), chord[0] - 12, 4 * loop.beat(), 0.45, kBass, 0.05, 2.5, 0.6);
        for (int beat = 0; beat < 4; ++beat) {
            const int degree = melody[bar][beat];
            if (degree < 0) continue;
            // One octave up: the first beat has degree 2, note 57, and plays 69.
            const int note = chord[static_cast<size_t>(degree)] + 12;
            loop.play(loop.barStart(bar) + beat * loop.beat(), note, 1.8, 0.24, kBell, 0.01, 0.7, 0.5);
        }
    }
    return loop.finish();
}

// Light and driving, in A minor: four-on-the-floor kick, off-beat hats, eighth bass, sixteenth arpeggio.
std::vector<float> gameOne() {
    const std::vector<Chord> chords = {{45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50},
                                       {45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50},
                                       {50, 53, 57}, {41, 45, 48}, {43, 47, 50}, {43, 47, 50}};
    Loop loop(120.0, static_cast<int>(chords.size()));
    // Indices stop at 2 because these chords have three notes. The eight steps run twice in each
    // bar of sixteenths.
    const int arpeggio[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < loop.bars(); ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        const double start = loop.barStart(bar);
        loop.pad(bar, chord, 0.07);
        for (int beat = 0; beat < 4; ++beat) {
            loop.kick(start + beat * loop.beat());
            loop.hat(start + (beat + 0.5) * loop.beat(), 0.5);
        }
        for (int step = 0; step < 8; ++step) {
            // Every fourth eighth jumps an octave, so the first bar's bass goes 33, 33, 33, 45 and
            // then repeats.
            const int note = chord[0] - 12 + (step % 4 == 3 ? 12 : 0);
            loop.play(start + step * loop.beat() / 2.0, note, 0.24, 0.5, kBass, 0.004, 0.12, 0.05);
        }
        for (int step = 0; step < 16; ++step) {
            const int note = chord[static_cast<size_t>(arpeggio[step % 8])] + 24;
            // The first sixteenth of each beat is louder, which keeps the pulse audible inside the
            // even run.
            loop.play(start + step * loop.beat() / 4.0, note, 0.22, step % 4 == 0 ? 0.2 : 0.13, kPluck, 0.003, 0.07, 0.05);
        }
    }
    return loop.finish();
}

// Light and driving, in E minor: syncopated bass, kick on one and three, hats in eighths, a bell motif.
std::vector<float> gameTwo() {
    const std::vector<Chord> chords = {{40, 43, 47}, {48, 52, 55}, {43, 47, 50}, {50, 54, 57},
                                       {40, 43, 47}, {48, 52, 55}, {43, 47, 50}, {50, 54, 57},
                                       {45, 48, 52}, {48, 52, 55}, {50, 54, 57}, {50, 54, 57}};
    Loop loop(128.0, static_cast<int>(chords.size()));
    // Offsets in beats from the bar's start, not step numbers. At 128 bpm a beat is about 0.469 s,
    // so 0.75 falls about 0.352 s in.
    const double bassSteps[] = {0.0, 0.75, 1.5, 2.0, 2.75, 3.5};
    const int motif[] = {2, 1, 0, 1, 2, 2, 1, -1};
    for (int bar = 0; bar < loop.bars(); ++bar) {
        const Chord& chord = chords[static_cast<size_t>(bar)];
        const double start = loop.barStart(bar);
        loop.pad(bar, chord, 0.07);
        loop.kick(start);
        loop.kick(start + 2 * loop.beat());
        // Odd steps are the off-beats and get twice the level of those on the beat.
        for (int step = 0; step < 8; ++step) loop.hat(start + step * loop.beat() / 2.0, step % 2 == 1 ? 0.5 : 0.25);
        for (double step : bassSteps) {
            loop.play(start + step * loop.beat(), chord[0] - 12, 0.3, 0.5, kBass, 0.004, 0.14, 0.06);
        }
        for (int step = 0; step < 8; ++step) {
            if (motif[step] < 0) continue;
            const int note = chord[static_cast<size_t>(motif[step])] + 24;
            // At 0.5 s a note outlasts the eighth of about 0.234 s, so neighbouring bell notes
            // overlap.
            loop.play(start + step * loop.beat() / 2.0, note, 0.5, 0.2, kBell, 0.004, 0.18, 0.1);
        }
    }
    return loop.finish();
}

}  // namespace

// Each call renders all four loops afresh; nothing is cached.
std::vector<MusicTrack> synthesiseMusic() {
    return {{"music-options-1", optionsOne()},
            {"music-options-2", optionsTwo()},
            {"music-game-1", gameOne()},
            {"music-game-2", gameTwo()}};
}

bool writeMusic(const std::filesystem::path& folder, std::string& error) {
    // All tracks are rendered and held in memory before the first is written.
    for (const MusicTrack& track : synthesiseMusic()) {
        // The first failed write ends the run with the reason left to writeWav; files already
        // written stay in the folder.
        if (!writeWav(folder / (track.name + ".wav"), track.samples, kMusicSampleRate, error)) return false;
    }
    return true;
}

}  // namespace glimmet::bake
