// Resampling a sound to the mixer's rate: tones pass at their level, their
// images and aliases do not.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "audio/resampler.h"

namespace {

using Samples = std::vector<float>;

// The right channel is the left one negated, so a resampler that mixed the two channels would show
// in the output; the vector is interleaved, frames times two.
Samples stereoTone(double hz, std::uint32_t rate, int frames, double level = 0.5) {
    Samples out(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(level * std::sin(2 * std::numbers::pi * hz * i / rate));
        out[2 * i] = v;
        out[2 * i + 1] = -v;
    }
    return out;
}

// The amplitude of the component at hz in the left channel of frames from..to
// (a Hann-windowed single DFT bin).
double amplitudeAt(const Samples& s, double hz, std::uint32_t rate, int from, int to) {
    double re = 0, im = 0, weights = 0;
    for (int i = from; i < to; ++i) {
        // Hann weight, zero at from and near one midway; dividing by the summed weights and
        // doubling makes a sine of level 0.5 read back as about 0.5.
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i - from) / (to - from));
        const double a = 2 * std::numbers::pi * hz * i / rate;
        re += w * s[2 * i] * std::cos(a);
        im += w * s[2 * i] * std::sin(a);
        weights += w;
    }
    return 2 * std::hypot(re, im) / weights;
}

// A ratio of 1 gives 0 dB; a ratio of 0.5 gives about -6.02 dB.
double db(double ratio) { return 20 * std::log10(ratio); }

TEST(Resample, DoublesTheRateOfTonesWithTheirImagesFarDown) {
    for (const double hz : {440.0, 2000.0, 5000.0, 9000.0}) {
        const Samples in = stereoTone(hz, 22050, 8000);
        const Samples out = resample(in, 2, 22050, 44100);
        ASSERT_EQ(out.size(), 16000u * 2);
        // Frames 2000 to 14000 leave out both ends of the 16000-frame output.
        const double tone = amplitudeAt(out, hz, 44100, 2000, 14000);
        // The image mirrors the tone about 11025 Hz: a 440 Hz tone would leave one at 21610 Hz.
        const double image = amplitudeAt(out, 22050 - hz, 44100, 2000, 14000);
        EXPECT_NEAR(db(tone / 0.5), 0.0, 0.05) << hz << " Hz";
        EXPECT_LT(db(image / tone), -70.0) << "the image of " << hz << " Hz";
        // Frame 5000: the right sample must still be the negated left one.
        EXPECT_NEAR(out[2 * 5000 + 1], -out[2 * 5000], 1e-6) << "each channel on its own";
    }
}

TEST(Resample, LowersTheRateWithoutAliases) {
    const Samples low = resample(stereoTone(1000, 48000, 9600), 2, 48000, 44100);
    EXPECT_NEAR(db(amplitudeAt(low, 1000, 44100, 1000, 7800) / 0.5), 0.0, 0.05);
    // 23 kHz cannot be played at 44,100 Hz; it would come back at 21.1 kHz.
    const Samples high = resample(stereoTone(23000, 48000, 9600), 2, 48000, 44100);
    // A 23000 Hz tone would fold to 44100 - 23000 = 21100 Hz; at most -60 dB of level 0.5 may
    // reach there.
    EXPECT_LT(db(amplitudeAt(high, 44100 - 23000, 44100, 1000, 7800) / 0.5), -60.0);
}

TEST(Resample, PlacesARatioOfManyPhasesOnTheNearestOfAThousand) {
    // 44,101 to 44,100 has 44,100 phases; the nearest of 1,024 is close enough.
    const Samples out = resample(stereoTone(5000, 44101, 8000), 2, 44101, 44100);
    double error = 0;
    for (int i = 1000; i < 7000; ++i) {
        // The ideal 5000 Hz tone, sampled on the output's 44100 Hz time base.
        const double exact = 0.5 * std::sin(2 * std::numbers::pi * 5000 * i / 44100.0);
        error = std::max(error, std::fabs(out[2 * i] - exact));
    }
    // -50 dB of 0.5 allows an error of about 0.0016.
    EXPECT_LT(db(error / 0.5), -50.0);
}

TEST(Resample, KeepsAConstantConstant) {
    const Samples in(2 * 3000, 0.25f);
    for (const std::uint32_t rate : {22050u, 11025u, 48000u, 32000u, 44101u}) {
        const Samples out = resample(in, 2, rate, 44100);
        const std::size_t frames = out.size() / 2;
        // Only the middle half of the frames is checked, leaving out both ends.
        for (std::size_t i = frames / 4; i < 3 * frames / 4; ++i) ASSERT_NEAR(out[2 * i], 0.25f, 1e-6) << rate << " Hz, " << i;
    }
}

TEST(Resample, CopiesASoundAtTheSameRate) {
    const Samples in = stereoTone(1000, 44100, 100);
    EXPECT_EQ(resample(in, 2, 44100, 44100), in);
}

TEST(Resample, KeepsTheSoundsDuration) {
    EXPECT_EQ(resampledFrames(17500, 22050, 44100), 35000u);
    // 480 frames at 48000 Hz are 10 ms, which is 441 frames at 44100 Hz.
    EXPECT_EQ(resampledFrames(480, 48000, 44100), 441u);
    // 44100 / 96000 is about 0.46 of a frame, yet one frame is kept.
    EXPECT_EQ(resampledFrames(1, 96000, 44100), 1u);
    // 7 × 44100 / 44101 is about 6.9998, and 7 frames come out.
    EXPECT_EQ(resample(Samples(2 * 7, 0.1f), 2, 44101, 44100).size(), 2u * 7);  // a ratio with no small terms
}

}  // namespace
