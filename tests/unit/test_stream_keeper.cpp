// The keeper of the audio stream: released after a stretch of silence, open
// again for the next sound, and the caller never waits for either.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/stream_keeper.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kIdle = 30ms;
constexpr int kIdleFrames = kMixRate * 30 / 1000;

// A stream whose opening can be held up, to show that nobody waits for it.
class FakeStream : public StreamKeeper::Stream {
public:
    bool startStream() override {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !holdOpening_; });
        ++starts_;
        open_ = opens_;
        changed_.notify_all();
        return opens_;
    }
    void stopStream() override {
        std::lock_guard lock(mutex_);
        ++stops_;
        open_ = false;
        changed_.notify_all();
    }

    // Waits (up to 5 s) until the stream is open or closed as asked.
    bool becomes(bool open) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return open_ == open; });
    }
    void holdOpening(bool hold) {
        std::lock_guard lock(mutex_);
        holdOpening_ = hold;
        changed_.notify_all();
    }
    void refuseToOpen() {
        std::lock_guard lock(mutex_);
        opens_ = false;
    }
    int starts() {
        std::lock_guard lock(mutex_);
        return starts_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;          // the keeper starts with the stream open
    bool opens_ = true;
    bool holdOpening_ = false;
    int starts_ = 0;
    int stops_ = 0;
};

void renderSilence(Mixer& mixer, int frames) {
    std::vector<float> block(static_cast<std::size_t>(frames) * kMixChannels);
    mixer.render(block.data(), frames);
}

std::unique_ptr<Voice> shortVoice() {
    auto voice = std::make_unique<Voice>();
    voice->samples = std::make_shared<const std::vector<float>>(64 * kMixChannels, 0.1f);
    return voice;
}

TEST(StreamKeeper, ReleasesTheStreamAfterSilenceAndOpensItAgainForTheNextSound) {
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, kIdle);
    renderSilence(mixer, kIdleFrames);
    ASSERT_TRUE(stream.becomes(false)) << "expected the stream released after " << kIdle.count() << " ms of silence";
    // The keeper marks the stream closed once stopStream has returned, a
    // moment after the stream itself saw it.
    for (int i = 0; i < 500 && keeper.streamOpen(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(keeper.streamOpen());

    stream.holdOpening(true);
    const auto called = std::chrono::steady_clock::now();
    keeper.soundWaiting();
    EXPECT_LT(std::chrono::steady_clock::now() - called, 100ms) << "soundWaiting waited for the stream";
    stream.holdOpening(false);
    ASSERT_TRUE(stream.becomes(true));
    EXPECT_EQ(stream.starts(), 1);
}

TEST(StreamKeeper, KeepsTheStreamWhileSoundPlays) {
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, kIdle);
    const auto until = std::chrono::steady_clock::now() + 4 * kIdle;
    while (std::chrono::steady_clock::now() < until) {
        mixer.add(shortVoice());
        renderSilence(mixer, kIdleFrames / 2);  // the voice plays, then quiet for less than the idle time
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(keeper.streamOpen());
}

TEST(StreamKeeper, SaysSoWhenTheStreamCannotOpenAgain) {
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, kIdle);
    renderSilence(mixer, kIdleFrames);
    ASSERT_TRUE(stream.becomes(false));
    stream.refuseToOpen();
    keeper.soundWaiting();
    for (int i = 0; i < 500 && !keeper.failed(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(keeper.failed());
    EXPECT_FALSE(keeper.streamOpen());
}

// Muting releases the stream at once, whatever the mixer last played, and
// a sound that comes with the release opens it again afterwards.
TEST(StreamKeeper, ReleasesTheStreamAtOnceWhenAsked) {
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, 1h);  // silence alone would never release it
    mixer.add(shortVoice());
    renderSilence(mixer, 64);
    keeper.releaseNow();
    ASSERT_TRUE(stream.becomes(false)) << "expected the stream released without an idle spell";
    EXPECT_EQ(stream.starts(), 0);

    keeper.releaseNow();
    keeper.soundWaiting();
    ASSERT_TRUE(stream.becomes(true)) << "expected the sound that came after the release to open the stream";
    EXPECT_EQ(stream.starts(), 1);
}

}  // namespace
