// How soon a sound starts: from playSound to the audio callback that mixes
// the sound's first sample, through the game's SoundPlayer and the real SDL
// audio device (44,100 Hz, blocks of 512 frames).
//
// Without a sound card the device runs on one of SDL's card-less drivers,
// which call the callback at the pace a card would (one block, about
// 11.6 ms, apart) and throw the output away ("dummy") or write it to a file
// ("disk"). So the figure is the wait for the next callback plus the
// hand-over into the mixer; a real card adds the time the block then spends
// in its own buffer before it is heard.
//
// Each trial waits a random 0-25 ms first, so that playSound falls at every
// phase of the device's rhythm.
//
// Usage: audio_latency [--trials N]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "assets/assets.h"
#include "audio/sound_player.h"
#include "bench/environment.h"
#include "bench/stats.h"
#include "platform/sdl_audio/sdl_audio_device.h"
#include "platform/system/steady_clock.h"

using namespace std::chrono;

namespace {

// The real device, with the mixer's start hook set before the device opens
// it, noting on the audio thread when new voices are taken over.
class TimedDevice : public AudioDevice {
public:
    bool open(Mixer& mixer) override {
        mixer.onVoicesTakenOver = [this] { takenOver.store(clock.now().count(), std::memory_order_release); };
        return device.open(mixer);
    }
    void close() override { device.close(); }
    bool soundWaiting() override { return device.soundWaiting(); }

    SteadyClock clock;
    SdlAudioDevice device;
    std::atomic<std::int64_t> takenOver{0};  // monotonic ns
};

std::vector<double> measure(int trials) {
    TimedDevice device;
    SoundPlayer player(&device);
    std::vector<double> ms;
    if (!player.hasDevice()) return ms;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pause(0, 25000);
    for (int i = 0; i < trials; ++i) {
        sleepUntil(device.clock.now() + microseconds(pause(random)));
        device.takenOver.store(0, std::memory_order_relaxed);
        const nanoseconds called = device.clock.now();
        if (!player.playSound(assets::stepSound())) break;
        std::int64_t heard = 0;
        while ((heard = device.takenOver.load(std::memory_order_acquire)) == 0) {
            sleepUntil(device.clock.now() + microseconds(200));
        }
        ms.push_back(toMs(nanoseconds(heard) - called));
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 300;
    if (argc == 3 && std::strcmp(argv[1], "--trials") == 0) trials = std::atoi(argv[2]);
    std::printf("\n### Audio start: playSound to the callback that mixes the first sample\n\n");
    printPercentileHeader("SDL audio driver");
    for (const char* driver : {"dummy", "disk"}) {
        setEnvironment("SDL_AUDIODRIVER", driver);
        setEnvironment("SDL_DISKAUDIOFILE", kNullDevice);
        auto p = percentilesOf(measure(trials));
        if (p.count == 0) {
            std::printf("| %-34s | no device |\n", driver);
            continue;
        }
        printPercentiles(driver, p);
    }
    std::printf("\nGoal: p50 under 12 ms.\n");
    return 0;
}
