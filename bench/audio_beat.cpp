// Whether the mixer keeps the beat on a real audio device: the step sound is
// asked for every PERIOD ms, each at an exact moment of the program's clock,
// and handed to the mixer when this thread wakes for it (late by whatever
// the machine's load makes it, as a timer event would be). Each voice should
// start at the frame that matches its moment, a fixed latency later, however
// the device's callbacks come; bench/audio_beat.py finds the onsets in what
// the device played and measures their spacing.
//
// Run it on SDL's disk driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=OUT)
// to keep what was played. It prints how many frames the device took in how
// long, so that the driver's own pace can be told.
//
// Usage: audio_beat SOUNDS PERIOD_MS
#include <cstdio>
#include <cstdlib>

#include "assets/assets.h"
#include "audio/sound_player.h"
#include "audio/wav.h"
#include "platform/sdl_audio/sdl_audio_device.h"
#include "platform/system/steady_clock.h"

using namespace std::chrono;

int main(int argc, char** argv) {
    const int sounds = argc > 1 ? std::atoi(argv[1]) : 100;
    const int periodMs = argc > 2 ? std::atoi(argv[2]) : 20;
    if (argc > 3 || sounds <= 0 || periodMs <= 0) {
        std::fprintf(stderr, "usage: audio_beat SOUNDS PERIOD_MS\n");
        return 2;
    }
    SteadyClock clock;
    SdlAudioDevice device;
    SoundPlayer player(&device, [&clock] { return clock.now(); });
    if (!player.hasDevice()) {
        std::fprintf(stderr, "audio_beat: no audio device\n");
        return 1;
    }
    const auto wav = parseWav(assets::stepSound());
    const VoiceSamples samples = convertSamples(*wav);
    const nanoseconds first = clock.now() + 300ms;  // past the device's first blocks
    sleepUntil(first - 100ms);
    // The device's pace: the frames it took between two moments.
    const nanoseconds paceFrom = clock.now();
    const std::uint64_t rendersFrom = player.mixer().renders();
    nanoseconds latest{0};
    for (int k = 0; k < sounds; ++k) {
        const nanoseconds due = first + k * milliseconds(periodMs);
        sleepUntil(due);
        auto voice = makeVoice(samples, false);
        voice->calledAt = due;
        latest = std::max(latest, clock.now() - due);
        player.mixer().add(std::move(voice));
    }
    sleepUntil(clock.now() + 700ms);  // the last sound rings out
    const nanoseconds closed = clock.now();
    const unsigned long long frames = (player.mixer().renders() - rendersFrom) * 512ull;
    std::printf("%d step sounds every %d ms, handed over up to %.2f ms late; the device took %llu frames in %.6f s\n",
                sounds, periodMs, duration<double, std::milli>(latest).count(), frames,
                duration<double>(closed - paceFrom).count());
    return 0;
}
