// When an audio stream is released: after the idle spell of silence and no
// sooner, never while sounds keep coming. Time is a fake clock stepped look
// by look, with the real mixer counting the silent frames.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "audio/mixer.h"
#include "audio/release_after_silence.h"

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

constexpr std::uint64_t kIdleFrames = 3 * kMixRate;  // ReleaseAfterSilence::kIdleRelease

// A device whose card takes frames as a fake clock moves on, looking as
// often as the rule asks.
class FakeDevice {
public:
    // A short sound: asked for now, played with the next frames.
    void sound() {
        auto voice = std::make_unique<Voice>();
        voice->samples = std::make_shared<const std::vector<float>>(64 * kMixChannels, 0.1f);
        mixer_.add(std::move(voice));
        silence_.soundCame();
    }
    // Moves the clock on to the next look, the card playing meanwhile;
    // true when the look releases the stream.
    bool toNextLook() {
        const milliseconds step = silence_.lookEvery();
        std::vector<float> block(static_cast<std::size_t>(step.count()) * kMixRate / 1000 * kMixChannels);
        mixer_.render(block.data(), static_cast<int>(block.size() / kMixChannels));
        now_ += step;
        return silence_.look(mixer_.silentFrames());
    }
    milliseconds now() const { return now_; }

private:
    Mixer mixer_;
    ReleaseAfterSilence silence_;
    milliseconds now_{0};
};

TEST(ReleaseAfterSilence, ReleasesOnlyAfterTheIdleSpellWithNoSoundSinceTheLastLook) {
    struct Case {
        const char* what;
        bool soundCame;
        std::uint64_t silentFrames;
        bool released;
    };
    const Case cases[] = {
        {"a frame short of the idle spell", false, kIdleFrames - 1, false},
        {"the idle spell exactly", false, kIdleFrames, true},
        {"long silent", false, 100 * kIdleFrames, true},
        {"long silent, but a sound came since the last look", true, 100 * kIdleFrames, false},
        {"a sound came and the mixer is playing", true, 0, false},
    };
    for (const Case& c : cases) {
        ReleaseAfterSilence silence;
        if (c.soundCame) silence.soundCame();
        EXPECT_EQ(silence.look(c.silentFrames), c.released) << c.what;
    }
}

// A sound counts until the next look only; a forgotten one not at all.
TEST(ReleaseAfterSilence, EveryLookStartsANewWatchForSounds) {
    ReleaseAfterSilence silence;
    silence.soundCame();
    EXPECT_TRUE(silence.soundWaiting());
    EXPECT_FALSE(silence.look(kIdleFrames));
    EXPECT_FALSE(silence.soundWaiting());
    EXPECT_TRUE(silence.look(kIdleFrames));

    silence.soundCame();
    silence.forgetSound();
    EXPECT_FALSE(silence.soundWaiting());
    EXPECT_TRUE(silence.look(kIdleFrames));
}

TEST(ReleaseAfterSilence, LooksAThirdOfTheIdleSpellApartAndAtLeastOnceASecond) {
    const std::pair<milliseconds, milliseconds> cases[] = {
        {ReleaseAfterSilence::kIdleRelease, 1000ms}, {30ms, 10ms}, {2ms, 1ms}, {1h, 1000ms}};
    for (const auto& [idle, every] : cases) {
        EXPECT_EQ(ReleaseAfterSilence(idle).lookEvery(), every) << idle.count() << " ms idle";
    }
}

TEST(ReleaseAfterSilence, KeepsTheStreamWhileSoundsComeAndReleasesItOneLookAfterTheSpell) {
    FakeDevice device;
    for (int i = 0; i < 10; ++i) {
        device.sound();
        ASSERT_FALSE(device.toNextLook()) << "released at " << device.now().count() << " ms, a sound just came";
        ASSERT_FALSE(device.toNextLook()) << "released at " << device.now().count() << " ms, 2 s after a sound";
    }
    const milliseconds lastSound = device.now() - 2s;  // played at once, 64 frames long
    while (!device.toNextLook()) ASSERT_LT(device.now() - lastSound, 1min);
    const milliseconds quiet = device.now() - lastSound;
    EXPECT_GT(quiet, ReleaseAfterSilence::kIdleRelease);
    EXPECT_LE(quiet, ReleaseAfterSilence::kIdleRelease + 1000ms);
}

}  // namespace
