// The mixer used from two threads at once, as the game uses it: a thread of
// the test stands for the audio device's callback and renders block after
// block, while the test's main thread, the user-interface thread, adds voices,
// collects the finished ones and stops everything. Under ThreadSanitizer
// these tests are the ones that look for races between the two.
//
// Nothing sleeps: the main thread waits for the render thread only by
// yielding until a counter the render thread moves has moved far enough.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "audio/mixer.h"

namespace {

constexpr int kBlockFrames = 512;         // the device's block
constexpr int kVoiceFrames = 64;          // shorter than a block, so voices end all the time
constexpr float kLevel = 1.0f / 4096;     // a power of two: every sum below is exact

std::unique_ptr<Voice> flatVoice(int frames, bool loop = false) {
    auto voice = std::make_unique<Voice>();
    voice->samples = std::make_shared<const std::vector<float>>(static_cast<std::size_t>(frames) * kMixChannels, kLevel);
    voice->loop = loop;
    return voice;
}

// The stand-in for the audio device: renders until told to stop and keeps
// the sum of every left sample it wrote.
class RenderThread {
public:
    explicit RenderThread(Mixer& mixer) : mixer_(mixer), thread_([this] { run(); }) {}
    ~RenderThread() { stop(); }

    // Returns once at least n more blocks have been rendered after the call.
    void waitForBlocks(std::uint64_t n) {
        const std::uint64_t until = blocks_.load() + n;
        while (blocks_.load() < until) std::this_thread::yield();
    }

    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

    double leftSum() const { return leftSum_; }  // read after stop()

private:
    void run() {
        std::vector<float> block(kBlockFrames * kMixChannels);
        while (!stopping_) {
            mixer_.render(block.data(), kBlockFrames);
            for (int i = 0; i < kBlockFrames; ++i) leftSum_ += block[2 * i];
            ++blocks_;
        }
    }

    Mixer& mixer_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> blocks_{0};
    double leftSum_ = 0;
    std::thread thread_;
};

// What is left once the render thread has gone: the main thread renders
// until every voice has played out and been retired, then frees them.
// Returns the sum of the left samples it rendered on the way.
double drainAndCollect(Mixer& mixer) {
    std::vector<float> block(kBlockFrames * kMixChannels);
    double leftSum = 0;
    for (int round = 0; round < 2; ++round) {
        mixer.render(block.data(), kBlockFrames);
        for (int i = 0; i < kBlockFrames; ++i) leftSum += block[2 * i];
    }
    mixer.collectFinished();
    return leftSum;
}

TEST(MixerThreads, HearsEveryVoiceOnceWhileTheInterfaceAddsAndCollects) {
    constexpr int kVoices = 1000;
    Mixer mixer(1.0f);  // unity gain, so the sums stay exact
    RenderThread audio(mixer);
    for (int n = 1; n <= kVoices; ++n) {
        mixer.add(flatVoice(kVoiceFrames));
        if (n % 7 == 0) mixer.collectFinished();
        if (n % 100 == 0) audio.waitForBlocks(1);
    }
    audio.waitForBlocks(2);
    audio.stop();
    const double heard = audio.leftSum() + drainAndCollect(mixer);

    // At most a thousand voices overlap: 1000 / 4096 stays below the
    // limiter's ceiling, where it passes the sum unchanged (only later).
    EXPECT_EQ(heard, static_cast<double>(kVoices) * kVoiceFrames * kLevel);
    EXPECT_EQ(mixer.startedCount(), static_cast<std::size_t>(kVoices));
    EXPECT_EQ(mixer.heldVoices(), 0u);
    EXPECT_EQ(mixer.liveVoices(), 0u);
}

TEST(MixerThreads, StopAllEndsLoopingVoicesThatTheAudioThreadIsPlaying) {
    Mixer mixer;
    RenderThread audio(mixer);
    for (int n = 0; n < 50; ++n) mixer.add(flatVoice(kVoiceFrames, true));
    audio.waitForBlocks(3);
    EXPECT_EQ(mixer.liveVoices(), 50u);

    mixer.stopAll();
    audio.waitForBlocks(3);
    EXPECT_EQ(mixer.liveVoices(), 0u);
    audio.stop();
    EXPECT_EQ(drainAndCollect(mixer), 0.0);
    EXPECT_EQ(mixer.heldVoices(), 0u);
}

TEST(MixerThreads, VoicesAddedAfterStopAllStillPlay) {
    Mixer mixer;
    RenderThread audio(mixer);
    mixer.add(flatVoice(kVoiceFrames, true));
    audio.waitForBlocks(1);
    mixer.stopAll();
    mixer.add(flatVoice(kVoiceFrames, true));
    audio.waitForBlocks(3);
    EXPECT_EQ(mixer.liveVoices(), 1u);
    mixer.stopAll();
    audio.waitForBlocks(3);
    EXPECT_EQ(mixer.liveVoices(), 0u);
    audio.stop();
    EXPECT_EQ(drainAndCollect(mixer), 0.0);
    EXPECT_EQ(mixer.heldVoices(), 0u);
}

}  // namespace
