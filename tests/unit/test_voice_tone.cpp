// A voice played at a rate and a gain of its own: the pitch and the length
// the rate gives, the level the gain gives, read from the samples the voice
// shares with the other voices of its sound.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "audio/mixer.h"
#include "tests/support/mixer_input.h"

namespace {

constexpr float kUnity = 1.0f;

// A sine of hz at 0.2, frames long, both channels alike.
Samples sine(double hz, int frames) {
    Samples s(static_cast<std::size_t>(frames) * kMixChannels);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * hz * i / kMixRate));
        s[2 * i] = s[2 * i + 1] = v;
    }
    return s;
}

// The left channel of everything the mixer plays until it falls silent.
std::vector<float> playOut(Mixer& mixer, int most) {
    std::vector<float> block(512 * kMixChannels), left;
    for (int done = 0; done < most; done += 512) {
        mixer.render(block.data(), 512);
        for (int i = 0; i < 512; ++i) left.push_back(block[2 * i]);
        if (mixer.liveVoices() == 0 && done > Limiter::kLookahead * 2) break;
    }
    return left;
}

struct Heard {
    double hz;      // from the rising zero crossings
    int frames;     // from the first to the last sample above a whisper
    float peak;
};

Heard hear(const std::vector<float>& x) {
    int first = -1, last = -1, crossings = 0, firstCross = -1, lastCross = -1;
    float peak = 0;
    for (int i = 0; i < static_cast<int>(x.size()); ++i) {
        if (std::fabs(x[i]) > 1e-3f) {
            if (first < 0) first = i;
            last = i;
        }
        peak = std::max(peak, std::fabs(x[i]));
        if (i > 0 && x[i - 1] < 0 && x[i] >= 0) {
            if (firstCross < 0) firstCross = i;
            lastCross = i;
            ++crossings;
        }
    }
    const double hz = crossings > 1 ? (crossings - 1) * static_cast<double>(kMixRate) / (lastCross - firstCross) : 0;
    return {hz, last - first + 1, peak};
}

}  // namespace

TEST(VoiceTone, RateAndGainGiveThePitchLengthAndLevel) {
    struct Case {
        float rate, gain;
    };
    constexpr Case kCases[] = {{1.0f, 1.0f}, {1.5f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.5f}, {1.2599f, 1.4125f}};
    const int frames = kMixRate / 2;
    for (const Case& c : kCases) {
        Mixer mixer(kUnity);
        auto voice = voiceOf(sine(441.0, frames));
        voice->rate = c.rate;
        voice->gain = c.gain;
        mixer.add(std::move(voice));
        const Heard heard = hear(playOut(mixer, 4 * kMixRate));
        const std::string what = "rate " + std::to_string(c.rate) + ", gain " + std::to_string(c.gain);
        EXPECT_NEAR(heard.hz, 441.0 * c.rate, 0.5) << what;
        EXPECT_NEAR(heard.frames, frames / c.rate, 3) << what;
        EXPECT_NEAR(heard.peak, 0.2f * c.gain, 0.002f) << what;
    }
}

// The many voices of one sound share its samples: a voice at its own rate
// neither changes them nor what another voice of them plays.
TEST(VoiceTone, VoicesOfOneSoundPlayEachAtItsOwnRate) {
    const Samples tone = sine(441.0, kMixRate / 4);
    const VoiceSamples shared = std::make_shared<const std::vector<float>>(tone);
    Mixer alone(kUnity), together(kUnity), other(kUnity);
    alone.add(makeVoice(shared, false));
    auto fast = makeVoice(shared, false);
    fast->rate = 2.0f;
    other.add(makeVoice(shared, false));
    const std::vector<float> plain = playOut(alone, kMixRate);
    auto fastOnly = makeVoice(shared, false);
    fastOnly->rate = 2.0f;
    together.add(makeVoice(shared, false));
    together.add(std::move(fast));
    other.add(std::move(fastOnly));
    const std::vector<float> mixed = playOut(together, kMixRate);
    EXPECT_EQ(*shared, tone);
    Mixer fastAlone(kUnity);
    auto f = makeVoice(shared, false);
    f->rate = 2.0f;
    fastAlone.add(std::move(f));
    const std::vector<float> quick = playOut(fastAlone, kMixRate);
    for (std::size_t i = 0; i < plain.size() && i < mixed.size(); ++i) {
        const float fastPart = i < quick.size() ? quick[i] : 0.0f;
        ASSERT_NEAR(mixed[i], plain[i] + fastPart, 1e-6f) << "frame " << i;
    }
}

// A voice that loops at a rate of its own goes round and round at that rate.
TEST(VoiceTone, ALoopingVoiceKeepsItsRate) {
    Mixer mixer(kUnity);
    auto voice = voiceOf(sine(441.0, 4400), true);  // 44 whole periods, so the loop is seamless
    voice->rate = 1.5f;
    mixer.add(std::move(voice));
    std::vector<float> block(kMixRate * kMixChannels);
    mixer.render(block.data(), kMixRate);
    std::vector<float> left;
    for (int i = Limiter::kLookahead; i < kMixRate; ++i) left.push_back(block[2 * i]);
    EXPECT_NEAR(hear(left).hz, 661.5, 0.5);
    EXPECT_EQ(mixer.liveVoices(), 1u);
}
