// Where voices start: at the frame that matches the moment they were asked
// for, a fixed latency later, inside a device block; never before the render
// under way; in the order they were asked for. Each voice here is a single
// click of one frame, so the output shows each start to the frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "audio/limiter.h"
#include "audio/mixer.h"
#include "audio/start_timeline.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

constexpr int kBlock = 512;
constexpr float kClick = 0.25f;     // under the limiter's ceiling: comes out as it went in
constexpr float kWhisper = 0.001f;  // far under a click: not counted as one, even many at once
constexpr std::uint64_t kLatency = kBlock + static_cast<std::uint64_t>(StartTimeline::kMarginFrames);
constexpr nanoseconds kBoot = 7s;   // the clock's time when the device starts
constexpr std::uint64_t kMostHeld = 2205;  // 50 ms: the longest a sound waits for the one before

// A mixer on a clock, and a device that renders its blocks at the moments
// they are due (plus a lateness the test may give each block). It plays
// speed times as many frames a second as it should (a test driver may run a
// few per cent fast).
class Device {
public:
    explicit Device(double speed = 1.0) : mixer(1.0f, [this] { return now; }), speed_(speed) {}

    // When the device reaches frame: the clock's time at the start, plus the
    // pauses so far.
    nanoseconds timeOfFrame(double frame) const {
        return kBoot + paused_ +
               std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double>(frame / (kMixRate * speed_)));
    }

    // Renders blocks until the next one would begin after frame.
    void playUntil(double frame) {
        while (static_cast<double>(rendered_) <= frame) renderBlock(0ns);
    }
    void renderBlock(nanoseconds late) { renderAt(timeOfFrame(static_cast<double>(rendered_)) + late); }
    void renderAt(nanoseconds time) {
        now = std::max(now, time);
        const std::size_t at = out_.size();
        out_.resize(at + kBlock * kMixChannels);
        mixer.render(out_.data() + at, kBlock);
        rendered_ += kBlock;
    }
    // A click asked for when the device is at frame (a moment between two renders).
    void clickAt(double frame) {
        playUntil(frame);
        now = std::max(now, timeOfFrame(frame));
        mixer.add(click());
    }
    void clickCalledAt(nanoseconds calledAt) {
        auto voice = click();
        voice->calledAt = calledAt;
        mixer.add(std::move(voice));
    }
    // A sound too quiet to count as a click, asked for at the given time.
    void whisperCalledAt(nanoseconds calledAt) {
        auto voice = makeVoice(std::make_shared<const std::vector<float>>(std::vector<float>{kWhisper, kWhisper}), false);
        voice->calledAt = calledAt;
        mixer.add(std::move(voice));
    }
    // The stream released for a while, then opened again.
    void pause(nanoseconds time) { paused_ += time; }
    std::uint64_t rendered() const { return rendered_; }

    // The frames at which clicks were heard, each as often as it was heard.
    std::vector<std::uint64_t> starts() {
        playUntil(static_cast<double>(rendered_) + 2 * kBlock);
        std::vector<std::uint64_t> found;
        for (std::size_t i = 0; i < out_.size(); i += kMixChannels) {
            const int clicks = static_cast<int>(std::lround(out_[i] / kClick));
            for (int k = 0; k < clicks; ++k) found.push_back(i / kMixChannels - Limiter::kLookahead);
        }
        return found;
    }

    nanoseconds now = kBoot;
    Mixer mixer;

private:
    static std::unique_ptr<Voice> click() {
        return makeVoice(std::make_shared<const std::vector<float>>(std::vector<float>{kClick, kClick}), false);
    }

    std::vector<float> out_;
    std::uint64_t rendered_ = 0;
    nanoseconds paused_{0};
    double speed_;
};

constexpr double kFramesPerMs = kMixRate / 1000.0;

}  // namespace

TEST(MixerStarts, PlaceEachVoiceAtTheFrameOfItsCallAFixedLatencyLater) {
    // Calls at the start of a block, just after it, inside it and at its end.
    const double calls[] = {1024, 1025, 1600.4, 2047, 3000, 5119};
    Device device;
    for (double frame : calls) device.clickAt(frame);
    const std::vector<std::uint64_t> starts = device.starts();
    ASSERT_EQ(starts.size(), std::size(calls));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i], static_cast<std::uint64_t>(std::round(calls[i])) + kLatency)
            << "expected the click asked for at frame " << calls[i] << " to start " << kLatency << " frames later";
    }
}

TEST(MixerStarts, KeepTheTimersRhythmRatherThanTheBlocks) {
    // The fastest steps of a spin (20 ms), the coins of a payout (50 ms) and
    // the blink (150 ms): starts exactly as far apart as the calls.
    for (double periodMs : {20.0, 50.0, 150.0}) {
        Device device;
        for (int k = 0; k < 12; ++k) device.clickAt(3000 + k * periodMs * kFramesPerMs);
        const std::vector<std::uint64_t> starts = device.starts();
        ASSERT_EQ(starts.size(), 12u);
        for (std::size_t k = 1; k < starts.size(); ++k) {
            EXPECT_NEAR(static_cast<double>(starts[k] - starts[k - 1]), periodMs * kFramesPerMs, 1.0)
                << "clicks " << k - 1 << " and " << k << " every " << periodMs << " ms";
        }
    }
}

TEST(MixerStarts, HoldTheRhythmWhenTheDeviceCallsUnevenlyOrFast) {
    // Devices whose callbacks come up to 3 ms late, in a pattern that repeats
    // every seven blocks, at the pace of a card and 4 % faster (as SDL's disk
    // driver runs): once the pace is known, sounds asked for 46.4 ms apart
    // (four blocks at a card's pace) start as far apart in the device's own
    // playing, to within a quarter of a millisecond (the latency may come
    // down by a fraction of one as the needs of two seconds ago are left
    // behind).
    const nanoseconds lateness[] = {0ms, 3ms, 1ms, 2500us, 0ms, 2ms, 500us};
    for (double pace : {1.0, 1.04}) {
        Device device;
        std::vector<nanoseconds> calls;
        for (int block = 0; block < 400; ++block) {
            const nanoseconds due = device.timeOfFrame(block * kBlock / pace);
            device.renderAt(due + lateness[block % 7]);
            if (block >= 220 && block % 4 == 0) {
                device.now = std::max(device.now, due + 6ms);
                device.mixer.add(makeVoice(std::make_shared<const std::vector<float>>(std::vector<float>{kClick, kClick}), false));
                calls.push_back(device.now);
            }
        }
        const std::vector<std::uint64_t> starts = device.starts();
        ASSERT_EQ(starts.size(), calls.size());
        for (std::size_t k = 1; k < starts.size(); ++k) {
            const double asked = std::chrono::duration<double>(calls[k] - calls[k - 1]).count() * kMixRate * pace;
            EXPECT_NEAR(static_cast<double>(starts[k] - starts[k - 1]), asked, 0.25 * kFramesPerMs)
                << "click " << k << " at a pace of " << pace;
        }
    }
}

TEST(MixerStarts, StartAVoiceAskedForInThePastAtOnce) {
    Device device;
    device.playUntil(2048);
    // Rendered so far: frames 0 .. 2559, the last block at the time of frame 2048.
    device.clickCalledAt(device.now - 200ms);
    device.clickCalledAt(device.now);
    device.playUntil(6000);
    const std::vector<std::uint64_t> starts = device.starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], 2560u) << "a click asked for in the past starts with the next render";
    EXPECT_EQ(starts[1], 2560u + kMostHeld) << "the next, asked for 200 ms after it, whose time (frame "
                                            << 2048 + kLatency << ") comes too soon after it, waits 50 ms";
}

TEST(MixerStarts, BeginAfreshAfterAPauseAndKeepTheOrderOfTheCalls) {
    // The stream is released for three seconds and opened again. A sound
    // asked for just before the pause was placed beyond the last block; the
    // sound that wakes the stream, asked for before its first render, starts
    // at once but not before that one; the sounds after keep the same latency
    // as before the pause.
    Device device;
    device.clickAt(1000);
    device.playUntil(7000);                        // the last block: 6656 .. 7167
    device.clickAt(7167 - 50);                     // taken over by the render at 7168
    device.renderBlock(0ns);
    device.pause(3s);
    device.clickCalledAt(device.timeOfFrame(7680) - 50ms);
    device.renderBlock(0ns);                       // the first render of the reopened stream
    device.clickAt(7680 + 4000.0);
    const std::vector<std::uint64_t> starts = device.starts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0], 1000 + kLatency);
    EXPECT_EQ(starts[1], 7117 + kLatency) << "placed beyond the block that took it over";
    EXPECT_EQ(starts[2], starts[1] + kMostHeld)
        << "the waking sound starts at once, yet 50 ms after the one asked for before it";
    EXPECT_EQ(starts[3], 11680 + kLatency) << "the latency after the pause";
}

TEST(MixerStarts, ComeBackToTheFixedLatencyAfterTheDeviceFellBehind) {
    // The device stalls for 60 ms (too short to count as a reopened stream)
    // and from then on plays 60 ms behind the clock. Sounds are not kept
    // late: within seconds they start the usual latency after their call.
    Device device;
    device.playUntil(3 * kMixRate);
    device.pause(60ms);
    device.clickAt(3 * kMixRate + 1000);
    device.clickAt(13 * kMixRate + 1000);
    const std::vector<std::uint64_t> starts = device.starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GE(starts[0], 3 * kMixRate + 1000 + kLatency) << "just after the stall: not before its time";
    EXPECT_EQ(starts[1], 13 * kMixRate + 1000 + kLatency) << "ten seconds on: the usual latency again";
}

TEST(MixerStarts, FollowADeviceThatFellFarBehind) {
    // Three stalls of 80 ms each, every one too short to count as a
    // reopened stream: the device ends 240 ms behind the clock. Once its
    // pace is measured again without them (two seconds), a sound starts the
    // usual latency after its call, not 240 ms later.
    Device device;
    device.playUntil(kMixRate);
    for (int stall = 0; stall < 3; ++stall) {
        device.pause(80ms);
        device.playUntil(kMixRate + (stall + 1) * 2048.0);
    }
    const double at = kMixRate + 3 * 2048.0 + 2.5 * kMixRate;
    device.clickAt(at);
    const std::vector<std::uint64_t> starts = device.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(static_cast<double>(starts[0]), at + kLatency, 0.5 * kFramesPerMs);
}

TEST(MixerStarts, KeepSoundsApartWhenTheDeviceStalls) {
    // A payout's coins, 50 ms apart, while the device stalls now and then
    // for 40 to 90 ms and so falls further behind the clock each time: the
    // latency comes down after each stall, and the sounds asked for meanwhile
    // must not pile onto one frame, where the ear hears one loud clunk, nor
    // hurry: each is heard at least 40 ms after the one before.
    for (nanoseconds stall : {40ms, 60ms, 90ms}) {
        Device device;
        device.playUntil(kMixRate);
        double frame = kMixRate;
        for (int k = 0; k < 120; ++k) {
            frame += 50 * kFramesPerMs;
            if (k % 10 == 5) device.pause(stall);
            device.clickAt(frame);
        }
        device.playUntil(frame + kMixRate / 2.0);   // the last coins may come late
        const std::vector<std::uint64_t> starts = device.starts();
        ASSERT_EQ(starts.size(), 120u);
        for (std::size_t k = 1; k < starts.size(); ++k) {
            EXPECT_GE(static_cast<double>(starts[k] - starts[k - 1]), 40 * kFramesPerMs)
                << "coins " << k - 1 << " and " << k << " with stalls of " << stall.count() / 1000000 << " ms";
        }
    }
}

TEST(MixerStarts, HoldTheRhythmWhileComingBackAfterTheDeviceFellBehind) {
    // The fastest steps of a spin, every 20 ms, while the device, stalled for
    // 40 or 80 ms just before, plays that far behind the clock: the latency
    // comes down, and the steps come back to it gently, each within a
    // millisecond of 20 ms after the one before, in the device's own playing;
    // on a device playing 2.5 % fast too, as the one Wine gives the tests does.
    for (double speed : {1.0, 1.025}) {
        for (nanoseconds stall : {40ms, 80ms}) {
            Device device(speed);
            const double framesPerMs = speed * kFramesPerMs;
            device.playUntil(3 * speed * kMixRate);
            device.pause(stall);
            for (int k = 0; k < 150; ++k) device.clickAt(3 * speed * kMixRate + 2000 + k * 20 * framesPerMs);
            device.playUntil(6 * speed * kMixRate);
            const std::vector<std::uint64_t> starts = device.starts();
            ASSERT_EQ(starts.size(), 150u);
            for (std::size_t k = 1; k < starts.size(); ++k) {
                EXPECT_NEAR(static_cast<double>(starts[k] - starts[k - 1]), 20 * framesPerMs, framesPerMs)
                    << "steps " << k - 1 << " and " << k << " after a stall of " << stall.count() / 1000000
                    << " ms, the device playing at " << speed << " times its rate";
            }
        }
    }
}

TEST(MixerStarts, ForgetTheRhythmOfSoundsAskedForLongBeforeTheDeviceCameBack) {
    // The device stalls for 3 s (a suspended machine) while a payout asks for
    // a coin every 50 ms. Kept apart as they were asked for, those coins would
    // play for another three seconds when the device comes back, and every
    // sound after them would be as late: the sound asked for just after the
    // device came back starts no more than a quarter of a second after its
    // time.
    Device device;
    device.playUntil(kMixRate);
    const nanoseconds stalledAt = device.now;
    device.pause(3s);
    for (int k = 0; k < 60; ++k) device.whisperCalledAt(stalledAt + k * 50ms);
    const double frame = static_cast<double>(device.rendered()) + 2000;
    device.clickAt(frame);
    device.playUntil(frame + 4 * kMixRate);  // long enough to hear it even seconds late
    const std::vector<std::uint64_t> starts = device.starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_LE(static_cast<double>(starts[0]), frame + kLatency + 0.25 * kMixRate);
}
