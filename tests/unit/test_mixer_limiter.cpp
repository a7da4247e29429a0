// The limiter at the end of the mix: many overlapping sounds come out below
// its ceiling, by one smooth gain, never bent or wrapped around.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "audio/limiter.h"
#include "audio/mixer.h"
#include "tests/support/mixer_input.h"

namespace {

constexpr int kToneFrames = 27500;

// A long bell tone like the old step sound: 935 Hz from 0.68, halving every
// 120 ms, both channels alike; thirty of them overlap far beyond full scale.
Samples bellTone() {
    Samples samples(kToneFrames * kMixChannels, 0.0f);
    for (int i = 0; i < kToneFrames; ++i) {
        const double t = static_cast<double>(i) / kMixRate;
        const auto v = static_cast<float>(0.68 * std::sin(2 * std::numbers::pi * 935 * t) * std::exp2(-t / 0.120));
        samples[2 * i] = v;
        samples[2 * i + 1] = v;
    }
    return samples;
}

struct Spacing {
    const char* name;
    int frames;          // between two starts
    double loudestSum;   // at least this, or the case tests too little
    bool limited;        // whether the sum goes over the ceiling
};

// Thirty tones started one after another: every 20 ms as in the fastest part
// of a spin, and every 47 frames, about one period, so that they add up in
// phase to far beyond full scale.
class ThirtyTones : public ::testing::TestWithParam<Spacing> {
protected:
    static constexpr int kVoices = 30;

    void SetUp() override {
        const Samples tone = bellTone();
        const int every = GetParam().frames;
        const int frames = (kVoices - 1) * every + kToneFrames + 500;
        for (int v = 0; v < kVoices; ++v) {
            mixer.add(voiceOf(tone));
            const int n = v + 1 < kVoices ? every : frames - v * every;
            const std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(n) * kMixChannels);
            mixer.render(out.data() + at, n);
        }
        sum.assign(out.size(), 0.0);
        for (int v = 0; v < kVoices; ++v) {
            const std::size_t start = static_cast<std::size_t>(v) * every * kMixChannels + kLimiterDelay;
            for (std::size_t i = 0; i < tone.size() && start + i < sum.size(); ++i) {
                sum[start + i] += tone[i] * static_cast<double>(kMasterGain);
            }
        }
    }

    // The gain at sample i, where the input is loud enough to tell it.
    std::optional<double> gainAt(std::size_t i) const {
        if (std::fabs(sum[i]) < 0.05) return std::nullopt;
        return out[i] / sum[i];
    }

    Mixer mixer;
    Samples out;
    std::vector<double> sum;  // the input times the master gain, delayed as the output is
};

INSTANTIATE_TEST_SUITE_P(Spacings, ThirtyTones,
                         ::testing::Values(Spacing{"EveryTwentyMilliseconds", kMixRate / 50, 0.4, false},
                                           Spacing{"InPhase", 47, 10.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ThirtyTones, NeverComeOutAboveTheCeiling) {
    double loudest = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        loudest = std::max(loudest, std::fabs(sum[i]));
        ASSERT_LE(std::fabs(out[i]), Limiter::kCeiling * 1.000001f) << "sample " << i;
    }
    EXPECT_GE(loudest, GetParam().loudestSum);
    EXPECT_EQ(mixer.limitedRenders() > 0, GetParam().limited);
}

TEST_P(ThirtyTones, AreTheirSumTimesOneGainThatMovesSmoothly) {
    // A plain flag beside the value: GCC takes an optional<double> here for
    // one that may be read uninitialised.
    double previous = 0;
    bool hasPrevious = false;
    for (std::size_t i = 0; i < out.size(); i += kMixChannels) {
        const auto gain = gainAt(i);
        if (!gain) {
            hasPrevious = false;
            continue;
        }
        ASSERT_GT(*gain, 0.0) << "sample " << i << ": the sign turned";
        ASSERT_LE(*gain, 1.0 + 1e-4) << "sample " << i << ": louder than the input";
        ASSERT_NEAR(out[i + 1] / sum[i + 1], *gain, 1e-4) << "sample " << i << ": the channels differ";
        // The gain is a mean of kLookahead values from 0 to 1: it moves by at
        // most 1 / kLookahead a frame.
        if (hasPrevious) {
            ASSERT_LE(std::fabs(*gain - previous), 1.0 / Limiter::kLookahead + 1e-4) << "sample " << i;
        }
        previous = *gain;
        hasPrevious = true;
    }
}

TEST_P(ThirtyTones, LeaveTheGainAtOneOnceTheyHaveDiedAway) {
    Samples rest(static_cast<std::size_t>(kMixRate) * kMixChannels);
    mixer.render(rest.data(), kMixRate);  // a second of quiet
    const Samples tone = bellTone();
    mixer.add(voiceOf(tone));
    Samples again(4000 * kMixChannels);
    mixer.render(again.data(), 4000);
    for (std::size_t i = kLimiterDelay; i < again.size(); ++i) {
        ASSERT_EQ(again[i], tone[i - kLimiterDelay] * kMasterGain) << "sample " << i;
    }
}

TEST(Limiter, LeavesEveryQuietFrameAsItIsButLate) {
    Limiter limiter(1.0f, kMixRate);
    Samples frames(2000 * kMixChannels);
    for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = 0.7f * std::sin(0.01f * static_cast<float>(i));
    Samples out = frames;
    EXPECT_FALSE(limiter.process(out.data(), 1000));
    EXPECT_FALSE(limiter.process(out.data() + 2000, 1000));
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], i < kLimiterDelay ? 0.0f : frames[i - kLimiterDelay]) << i;
}

TEST(Limiter, BringsTheGainDownBeforeASinglePeakArrives) {
    Limiter limiter(1.0f, kMixRate);
    Samples frames(1000 * kMixChannels, 0.1f);
    frames[2 * 500] = frames[2 * 500 + 1] = 4.0f;
    Samples out = frames;
    EXPECT_TRUE(limiter.process(out.data(), 1000));
    const std::size_t peak = 2 * (500 + Limiter::kLookahead);
    EXPECT_NEAR(out[peak], Limiter::kCeiling, 1e-6);
    // Just before the peak the gain is already on its way down, in steps.
    for (int back = 1; back < Limiter::kLookahead; ++back) {
        const float gain = out[peak - 2 * back] / 0.1f;
        EXPECT_LT(gain, 1.0f) << back << " frames before the peak";
        if (back > 1) {
            EXPECT_GT(gain, out[peak - 2 * back + 2] / 0.1f) << "not falling toward the peak";
        }
    }
    EXPECT_NEAR(out[peak - 2 * (Limiter::kLookahead + 1)] / 0.1f, 1.0f, 1e-6) << "before the look-ahead";
}

TEST(Limiter, TreatsANaNAsSilence) {
    Limiter limiter(1.0f, kMixRate);
    Samples frames(200 * kMixChannels, 0.25f);
    frames[10] = std::nanf("");
    EXPECT_FALSE(limiter.process(frames.data(), 200));
    for (const float v : frames) ASSERT_FALSE(std::isnan(v));
    EXPECT_EQ(frames[10 + kLimiterDelay], 0.0f);
}

}  // namespace
