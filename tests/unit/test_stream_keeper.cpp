// The keeper of the audio stream: released after silence or on request,
// opened again for the next sound on the keeper's own thread, and the caller
// never waits for either. When the rule releases the stream is the matter of
// test_release_after_silence.cpp; here the keeper's thread does the work, and
// the test waits for it by its events (each wait bounded, to fail rather
// than hang), never by the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "audio/stream_keeper.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kAtMost = 10s;  // only a failing keeper ever waits this long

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

    // Waits until the stream is open or closed as asked.
    bool becomes(bool open) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kAtMost, [&] { return open_ == open; });
    }
    // Waits until the stream has been started that many times.
    bool started(int times) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kAtMost, [&] { return starts_ >= times; });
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
    int stops() {
        std::lock_guard lock(mutex_);
        return stops_;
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

// The keeper's thread looks every millisecond (a third of the idle spell)
// and finds the mixer silent for long enough; the mixer stays silent, so the
// stream opened again is soon released again.
TEST(StreamKeeper, ReleasesTheStreamAfterSilenceAndOpensItAgainForTheNextSound) {
    constexpr auto kIdle = 3ms;
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, kIdle);
    renderSilence(mixer, kMixRate * 3 / 1000);
    ASSERT_TRUE(stream.becomes(false)) << "expected the stream released after " << kIdle.count() << " ms of silence";
    ASSERT_TRUE(keeper.settle(kAtMost));
    EXPECT_FALSE(keeper.streamOpen());

    stream.holdOpening(true);
    keeper.soundWaiting();  // returns although the stream cannot open yet
    EXPECT_EQ(stream.starts(), 0);
    stream.holdOpening(false);
    ASSERT_TRUE(stream.started(1));
    ASSERT_TRUE(keeper.settle(kAtMost));
    EXPECT_EQ(keeper.openings(), 1u);
    EXPECT_FALSE(keeper.failed());
}

// Muting releases the stream at once, whatever the mixer last played; a
// sound that waited before the release is not to be heard, and one that
// comes after it opens the stream again.
TEST(StreamKeeper, ReleasesTheStreamAtOnceWhenAsked) {
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, 1h);  // silence alone would never release it
    keeper.soundWaiting();
    keeper.releaseNow();
    ASSERT_TRUE(keeper.settle(kAtMost));
    EXPECT_FALSE(keeper.streamOpen());
    EXPECT_EQ(stream.stops(), 1);
    EXPECT_EQ(stream.starts(), 0) << "the sound from before the release opened the stream again";

    keeper.releaseNow();
    keeper.soundWaiting();
    ASSERT_TRUE(keeper.settle(kAtMost));
    EXPECT_TRUE(keeper.streamOpen()) << "expected the sound that came after the release to open the stream";
    EXPECT_EQ(stream.stops(), 1);
    EXPECT_EQ(stream.starts(), 1);
}

TEST(StreamKeeper, SaysSoWhenTheStreamCannotOpenAgain) {
    Mixer mixer;
    FakeStream stream;
    StreamKeeper keeper(stream, mixer, 1h);
    keeper.releaseNow();
    stream.refuseToOpen();
    keeper.soundWaiting();
    ASSERT_TRUE(keeper.settle(kAtMost));
    EXPECT_TRUE(keeper.failed());
    EXPECT_FALSE(keeper.streamOpen());
    EXPECT_EQ(stream.starts(), 1);

    keeper.soundWaiting();  // a failed stream is not tried again for every sound
    ASSERT_TRUE(keeper.settle(kAtMost));
    EXPECT_EQ(stream.starts(), 1);
}

}  // namespace
