// Effects and music by proxy: levels, silence at the edges, loop seams, lengths, repeatability.
#include "MusicSynth.hpp"
#include "SoundSynth.hpp"
#include "Synth.hpp"
#include "WavFile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace glimmet::bake;

namespace {

// The largest jump between neighbouring samples, used as the measure of how fast a wave moves by
// itself. It is 0 for fewer than two samples.
float largestStep(const std::vector<float>& samples) {
    float step = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
    return step;
}

}  // namespace

TEST(SoundSynth, EveryEffectIsShortSoftEdgedAndAtItsLevel) {
    const auto effects = synthesiseEffects();
    std::set<std::string> ids;
    for (const SoundEffect& effect : effects) {
        SCOPED_TRACE(effect.id);
        ids.insert(effect.id);
        ASSERT_FALSE(effect.samples.empty());
        EXPECT_NEAR(peakLevel(effect.samples), kEffectPeak, 1e-4);
        // A click is a jump at an edge: both ends must be silent.
        EXPECT_LT(std::fabs(effect.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(effect.samples.back()), 1e-3f);
        // Length in seconds; the cast keeps the division from dropping the fraction.
        EXPECT_LT(static_cast<double>(effect.samples.size()) / kEffectSampleRate, 2.0);
    }
    // Compared as a set, so the order in which the effects are made is free, while a missing or an
    // extra id fails.
    EXPECT_EQ(ids, (std::set<std::string>{"Button", "TileSelect", "WordOK", "WordFail", "Tick", "Go", "HurryUp",
                                          "Achievement", "Win", "Lose"}));
}

// When a track repeats, its last sample is followed by its first, so that pair is treated as one
// more step of the wave.
TEST(MusicSynth, LoopsHaveTheirLengthLevelAndAnInaudibleSeam) {
    for (const MusicTrack& track : synthesiseMusic()) {
        SCOPED_TRACE(track.name);
        const double seconds = static_cast<double>(track.samples.size()) / kMusicSampleRate;
        EXPECT_GE(seconds, 16.0);
        EXPECT_LE(seconds, 30.0);
        EXPECT_NEAR(peakLevel(track.samples), kMusicPeak, 1e-4);
        // Across the seam the wave moves no more than it does anywhere inside the loop.
        EXPECT_LE(std::fabs(track.samples.front() - track.samples.back()), largestStep(track.samples));
    }
}

// The tone covers samples 900 to 1100 of a 1000-sample buffer. Without wrapping the last 100 are
// dropped; with it they land on samples 0 to 99, exactly the range summed below.
TEST(Synth, WrappedToneCarriesItsTailToTheStart) {
    std::vector<float> plain(1000, 0.0f);
    std::vector<float> wrapped(1000, 0.0f);
    Tone tone;
    tone.start = 0.09;  // 900 samples in, 200 long at 10 kHz
    tone.duration = 0.02;
    // 40 samples to a cycle at 10 kHz, so the tail holds two and a half cycles. The sums take
    // absolute values because the positive and negative halves would cancel.
    tone.frequency = 250.0;
    addTone(plain, 10000, tone);
    addTone(wrapped, 10000, tone, true);
    double plainHead = 0.0, wrappedHead = 0.0;
    for (int i = 0; i < 100; ++i) {
        plainHead += std::fabs(plain[static_cast<size_t>(i)]);
        wrappedHead += std::fabs(wrapped[static_cast<size_t>(i)]);
    }
    // Exactly zero, not nearly: the plain call must not touch the head at all.
    EXPECT_EQ(plainHead, 0.0);
    EXPECT_GT(wrappedHead, 1.0);
}

// Each side is synthesised afresh and compared bit for bit, so state carried from one call to the
// next, such as a running random generator, would show.
TEST(Synth, RenderingIsRepeatable) {
    EXPECT_EQ(synthesiseEffects()[4].samples, synthesiseEffects()[4].samples);
    EXPECT_EQ(synthesiseMusic()[2].samples, synthesiseMusic()[2].samples);
}

TEST(WavFile, HeaderAndSamplesAreLittleEndianPcm) {
    const auto bytes = wavBytes({0.0f, 1.0f, -1.0f, 2.0f, -0.5f}, 22050);
    // A 44-byte header, then five samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 10u);
    auto u16 = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    // The low half comes first. The casts make the shift unsigned, so a high half above 0x7FFF
    // does not run into a sign bit.
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at)) | (static_cast<uint32_t>(u16(at + 2)) << 16); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);       // PCM
    EXPECT_EQ(u16(22), 1);       // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u);  // bytes per second
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 10u);
    // The scale is 32767 on both sides, so -1 does not reach -32768. -0.5 gives -16383.5, which
    // must round to -16384 rather than be cut to -16383.
    const int16_t expected[] = {0, 32767, -32767, 32767, -16384};  // out-of-range input is clamped, not wrapped
    // The cast restores the sign: the bytes of -16384 read as 49152 through u16.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * i)), expected[i]) << i;
}
