// The mixer on rendered buffers: what comes out for the voices that go in.
// These tests mix quietly, below the limiter's ceiling, so what comes out is
// the sum of the voices times the gain, Limiter::kLookahead frames later.
// The limiter at work: test_mixer_limiter.cpp; resampling:
// test_mixer_resampling.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio/limiter.h"
#include "audio/mixer.h"
#include "audio/wav.h"
#include "tests/support/mixer_input.h"

namespace {

constexpr int kStepFrames = 27500;          // the step sound: 0.624 s at 44100
// At 44100 Hz this is 441 frames.
constexpr int kTenMilliseconds = kMixRate / 100;
constexpr float kUnity = 1.0f;   // a mixer gain that leaves quiet samples exactly as they are

// The sample that comes out at index i for what went in.
float delayed(const Samples& in, std::size_t i) {
    // The two bounds are checked in this order so that the unsigned i - kLimiterDelay can never
    // wrap. Before the delay and after the input both give silence.
    return i >= kLimiterDelay && i - kLimiterDelay < in.size() ? in[i - kLimiterDelay] : 0.0f;
}

// Like the step sound: 25 ms of silence, then a 935 Hz tone that starts at
// 0.68 and halves every 120 ms; both channels alike, on the 16-bit grid.
Samples stepTone() {
    Samples samples(kStepFrames * kMixChannels, 0.0f);
    // 44100 * 25 / 1000 is 1102 frames after integer division.
    const int silence = kMixRate * 25 / 1000;
    for (int i = silence; i < kStepFrames; ++i) {
        const double t = static_cast<double>(i - silence) / kMixRate;
        // Dividing t by 0.120 in exp2 halves the envelope every 120 ms.
        const double x = 0.68 * std::sin(2 * std::numbers::pi * 935 * t) * std::exp2(-t / 0.120);
        // Rounding onto a 1/32768 grid makes every value an exact 16-bit level, so the float sums
        // and the 16-bit output below can be compared exactly.
        const float v = static_cast<float>(std::round(x * 32767) / 32768);
        samples[2 * i] = v;
        samples[2 * i + 1] = v;
    }
    return samples;
}

// A slow ramp, never louder than 0.25 for up to 8192 frames.
Samples ramp(int frames) {
    Samples samples(static_cast<std::size_t>(frames) * kMixChannels);
    for (int i = 0; i < frames; ++i) {
        // i % 8192 + 1 runs from 1 to 8192, so the peak is 8192 / 32768 = 0.25 and no sample is
        // zero. The right channel is the left negated.
        samples[2 * i] = static_cast<float>(i % 8192 + 1) / 32768;
        samples[2 * i + 1] = -static_cast<float>(i % 8192 + 1) / 32768;
    }
    return samples;
}

// Renders frames more in blocks of at most block frames, as a device would,
// and appends them to out.
template <class Sample>
void renderInto(Mixer& mixer, int frames, std::vector<Sample>& out, int block = 512) {
    // The last block may be shorter: 1000 frames in blocks of 512 render as 512, then 488.
    for (int done = 0; done < frames;) {
        const int n = std::min(block, frames - done);
        const std::size_t at = out.size();
        // The tail is grown before out.data() is taken, because resize may reallocate and move the
        // buffer.
        out.resize(at + static_cast<std::size_t>(n) * kMixChannels);
        mixer.render(out.data() + at, n);
        done += n;
    }
}

// The 16-bit value of a float sample: full scale 32768, rounded half away
// from zero, clamped.
int toSixteenBits(double x) {
    // std::round rounds halves away from zero, and the clamp turns +1.0 (32768) into 32767 while
    // -1.0 stays -32768.
    const double rounded = std::round(x * 32768);
    return static_cast<int>(std::clamp(rounded, -32768.0, 32767.0));
}

// -----------------------------------------------------------------------------
// Mixing.

TEST(Mixer, RendersSilenceWithoutVoices) {
    Mixer mixer;
    std::vector<std::int16_t> out;
    renderInto(mixer, 1000, out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(mixer.liveVoices(), 0u);
}

TEST(Mixer, PlaysTwoSoundsStartedTenMillisecondsApartBothInFull) {
    const Samples a = stepTone();
    const Samples b = ramp(30000);
    // The step tone peaks at 0.68 and the ramp at 0.25, so the sum is at most 0.93. Halved, it is
    // 0.465.
    constexpr float kGain = 0.5f;   // keeps the sum (up to 0.93) under the ceiling
    Mixer mixer(kGain);
    Samples out;
    mixer.add(voiceOf(a));
    renderInto(mixer, kTenMilliseconds, out);
    mixer.add(voiceOf(b));
    // 31000 more frames outlast both voices plus the limiter's delay, so each voice ends and is
    // heard in full.
    renderInto(mixer, 30000 + 1000, out);

    // Counted in interleaved samples: 441 frames times 2 channels is 882.
    const std::size_t offset = kTenMilliseconds * kMixChannels;
    Samples sum(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float fromA = i < a.size() ? a[i] : 0.0f;
        const float fromB = i >= offset && i - offset < b.size() ? b[i - offset] : 0.0f;
        sum[i] = (fromA + fromB) * kGain;
    }
    // Exact equality holds only because the mix stays below the limiter's ceiling.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], delayed(sum, i)) << "sample " << i;
    EXPECT_EQ(mixer.startedCount(), 2u);
    EXPECT_EQ(mixer.liveVoices(), 0u);
}

TEST(Mixer, SixteenBitOutputIsTheFloatOutputRounded) {
    Mixer floats;
    Mixer shorts;
    for (Mixer* mixer : {&floats, &shorts}) {
        mixer->add(voiceOf(stepTone()));
        mixer->add(voiceOf(stepTone()));
        mixer->add(voiceOf(ramp(5000)));
    }
    Samples f;
    std::vector<std::int16_t> s;
    // Both mixers render in the same 1000-frame blocks, so their blocks line up sample for sample.
    renderInto(floats, 6000, f, 1000);
    renderInto(shorts, 6000, s, 1000);
    for (std::size_t i = 0; i < f.size(); ++i) ASSERT_EQ(s[i], toSixteenBits(f[i])) << "sample " << i;
}

TEST(Mixer, RepeatsALoopingVoice) {
    const Samples once = ramp(100);
    Mixer mixer(kUnity);
    mixer.add(voiceOf(once, true));
    Samples out;
    // 350 frames in blocks of 64 make five full blocks and one of 30. The 100-frame loop wraps in
    // the middle of some of these blocks.
    renderInto(mixer, 350, out, 64);
    for (std::size_t i = kLimiterDelay; i < out.size(); ++i) {
        // once holds 200 samples, so the index wraps every 100 frames after the delay.
        ASSERT_EQ(out[i], once[(i - kLimiterDelay) % once.size()]) << "sample " << i;
    }
    // A looping voice never finishes, so it is still live.
    EXPECT_EQ(mixer.liveVoices(), 1u);
}

TEST(Mixer, StopAllSilencesEveryVoiceStartedBeforeIt) {
    Mixer mixer(kUnity);
    mixer.add(voiceOf(ramp(100), true));
    mixer.add(voiceOf(stepTone()));
    Samples out;
    renderInto(mixer, 2000, out);
    // This voice is added after the last render, so stopAll must silence it too.
    mixer.add(voiceOf(ramp(50)));  // added, not yet rendered
    mixer.stopAll();
    const Samples after = ramp(20);
    mixer.add(voiceOf(after));

    out.clear();
    renderInto(mixer, 100, out);
    // The first frames still carry what was in the limiter's delay.
    for (std::size_t i = kLimiterDelay; i < out.size(); ++i) ASSERT_EQ(out[i], delayed(after, i)) << "sample " << i;
    // The 20-frame voice ends well within the 100 frames rendered.
    EXPECT_EQ(mixer.liveVoices(), 0u);
}

TEST(Mixer, FreesFinishedVoicesOnlyWhenCollecting) {
    Mixer mixer;
    mixer.add(voiceOf(ramp(10)));
    Samples out;
    // ramp(10) ends in the first render. It stays held because only collectFinished or add frees
    // finished voices.
    renderInto(mixer, 64, out);
    renderInto(mixer, 64, out);
    EXPECT_EQ(mixer.liveVoices(), 0u);
    EXPECT_EQ(mixer.heldVoices(), 1u) << "rendering must not free a voice";
    mixer.collectFinished();
    EXPECT_EQ(mixer.heldVoices(), 0u);
}

TEST(Mixer, AddingCollectsWhatHasFinished) {
    Mixer mixer;
    Samples out;
    for (int i = 0; i < 100; ++i) {
        mixer.add(voiceOf(ramp(10)));
        renderInto(mixer, 64, out);
        // Each add frees the voices that have already finished, so the held count stays at two or
        // fewer instead of growing to 100.
        ASSERT_LE(mixer.heldVoices(), 2u) << "after " << i + 1 << " voices";
    }
    EXPECT_EQ(mixer.startedCount(), 100u);
}

TEST(Mixer, TellsWhenARenderTakesOverNewVoices) {
    Mixer mixer;
    int calls = 0;
    mixer.onVoicesTakenOver = [&] { ++calls; };
    Samples out;
    renderInto(mixer, 512, out);
    EXPECT_EQ(calls, 0) << "no voice, no call";
    mixer.add(voiceOf(ramp(2000)));
    mixer.add(voiceOf(ramp(2000)));
    renderInto(mixer, 512, out);
    // Two voices taken over by one render must give one call, not one per voice.
    EXPECT_EQ(calls, 1) << "expected one call for the render that took both voices over";
    renderInto(mixer, 1024, out);
    EXPECT_EQ(calls, 1) << "expected no call while the same voices play on";
}

// -----------------------------------------------------------------------------
// Conversion of WAV samples to voices.

WavView viewOf(const std::vector<std::uint8_t>& bytes, std::uint32_t rate, std::uint16_t channels,
               std::uint16_t bits, std::uint16_t encoding = 1) {
    WavView view;
    view.format.encoding = encoding;
    view.format.channels = channels;
    view.format.sampleRate = rate;
    view.format.bitsPerSample = bits;
    // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes per frame, and byteRate is rate * 4.
    view.format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    view.format.byteRate = rate * view.format.blockAlign;
    view.samples = bytes;
    return view;
}

struct LengthCase {
    std::uint32_t rate;
    std::size_t frames;
    std::size_t expectedFrames;
};

// The frame count is scaled by 44100 / rate. 22050 Hz doubles 17500 to 35000. 48000 Hz turns 480
// into 441. 88200 Hz turns 3 frames (1.5) into 2.
constexpr LengthCase kLengths[] = {
    {44100, 27500, 27500}, {22050, 17500, 35000}, {11025, 10, 40},
    {48000, 480, 441},     {8000, 8000, 44100},   {88200, 3, 2},
    {96000, 1, 1},  // never shorter than one frame
};

TEST(MakeVoice, KeepsTheDurationAtAnyRate) {
    for (const auto& c : kLengths) {
        // All-zero bytes: four bytes make one 16-bit stereo frame.
        const std::vector<std::uint8_t> bytes(c.frames * 4);
        const auto voice = makeVoice(viewOf(bytes, c.rate, 2, 16), false);
        ASSERT_NE(voice, nullptr) << c.rate;
        // The size is counted in interleaved samples, two per frame.
        EXPECT_EQ(voice->samples->size(), c.expectedFrames * kMixChannels) << c.rate << " Hz";
        EXPECT_EQ(voice->position, 0u);
    }
}

struct SampleCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint16_t channels;
    std::uint16_t bits;
    Samples expected;
};

// 0x4000 is 16384, or 0.5, and 0x8000 is -32768, or -1. 8-bit samples are unsigned around 0x80, so
// 0xC0 is 64/128 = 0.5 and 0x40 is -0.5. The fifth byte of the last case makes no whole frame.
const SampleCase kSampleCases[] = {
    {"16-bit stereo", {0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00}, 2, 16,
     {0.5f, -1.0f, 32767.0f / 32768, 0.0f}},
    {"16-bit mono on both sides", {0x00, 0xC0, 0x01, 0x00}, 1, 16, {-0.5f, -0.5f, 1.0f / 32768, 1.0f / 32768}},
    {"8-bit stereo, unsigned", {0x80, 0x00, 0xFF, 0xC0}, 2, 8, {0.0f, -1.0f, 127.0f / 128, 0.5f}},
    {"8-bit mono on both sides", {0x40, 0x80}, 1, 8, {-0.5f, -0.5f, 0.0f, 0.0f}},
    {"a trailing part frame is dropped", {0x00, 0x40, 0x00, 0x40, 0x01}, 2, 16, {0.5f, 0.5f}},
};

TEST(MakeVoice, ReadsEightAndSixteenBitSamples) {
    for (const auto& c : kSampleCases) {
        const auto voice = makeVoice(viewOf(c.bytes, kMixRate, c.channels, c.bits), false);
        ASSERT_NE(voice, nullptr) << c.what;
        EXPECT_EQ(*voice->samples, c.expected) << c.what;
    }
}

TEST(MakeVoice, CarriesTheLoopFlag) {
    // 16 bytes are four 16-bit stereo frames.
    const std::vector<std::uint8_t> bytes(16);
    EXPECT_TRUE(makeVoice(viewOf(bytes, kMixRate, 2, 16), true)->loop);
    EXPECT_FALSE(makeVoice(viewOf(bytes, kMixRate, 2, 16), false)->loop);
}

struct RefusedFormat {
    const char* what;
    std::uint32_t rate;
    std::uint16_t channels;
    std::uint16_t bits;
    std::uint16_t encoding;
    std::size_t bytes;
};

// The last case's 3 bytes fall short of one 4-byte frame even though the format itself is
// accepted.
constexpr RefusedFormat kRefusedFormats[] = {
    {"IEEE float", 44100, 2, 32, 3, 64},  {"24 bits", 44100, 2, 24, 1, 60},
    {"32 bits", 44100, 2, 32, 1, 64},     {"three channels", 44100, 3, 16, 1, 60},
    {"no channel", 44100, 0, 16, 1, 64},  {"rate 0", 0, 2, 16, 1, 64},
    {"extensible", 44100, 2, 16, 0xFFFE, 64},
    {"less than one frame", 44100, 2, 16, 1, 3},
};

TEST(MakeVoice, RefusesWhatItCannotPlay) {
    for (const auto& c : kRefusedFormats) {
        const std::vector<std::uint8_t> bytes(c.bytes);
        EXPECT_EQ(makeVoice(viewOf(bytes, c.rate, c.channels, c.bits, c.encoding), false), nullptr) << c.what;
    }
}

}  // namespace
