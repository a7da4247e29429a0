// The cost of mixing one second of output (44,100 frames, in the device's
// blocks of 512) with 1, 8, 32 and 64 step sounds playing at once, through
// the game's mixer and, for comparison, through SDL's own
// SDL_MixAudioFormat on the same sounds as 16-bit samples at full volume.
//
// The voices loop so that all of them play for the whole second, and start
// 20 ms apart, as the step sounds of the fastest part of a spin do.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "assets/assets.h"
#include "audio/mixer.h"
#include "audio/wav.h"
#include "bench/ratio_reporter.h"

namespace {

constexpr int kBlockFrames = 512;
constexpr int kSecondFrames = kMixRate;
constexpr int kStaggerFrames = kMixRate / 50;  // 20 ms
const int kVoiceCounts[] = {1, 8, 32, 64};

WavView stepWav() {
    auto wav = parseWav(assets::stepSound());
    if (!wav) {
        std::fprintf(stderr, "mixer_bench: the step sound does not parse\n");
        std::exit(1);
    }
    return *wav;
}

// The step sound as interleaved 16-bit stereo at the device rate, which is
// how it is stored.
std::vector<std::int16_t> stepSamples16() {
    const WavView wav = stepWav();
    if (wav.format.channels != 2 || wav.format.bitsPerSample != 16 || wav.format.sampleRate != kMixRate) {
        std::fprintf(stderr, "mixer_bench: the step sound is not 16-bit stereo at %d Hz\n", kMixRate);
        std::exit(1);
    }
    std::vector<std::int16_t> samples(wav.samples.size() / 2);
    std::memcpy(samples.data(), wav.samples.data(), samples.size() * 2);
    return samples;
}

void gameMixer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer;
    const WavView wav = stepWav();
    for (int i = 0; i < voices; ++i) {
        auto voice = makeVoice(wav, true);
        voice->position = (static_cast<std::size_t>(i) * kStaggerFrames * kMixChannels) % voice->samples->size();
        mixer.add(std::move(voice));
    }
    std::vector<std::int16_t> out(kBlockFrames * kMixChannels);
    for (auto _ : state) {
        for (int at = 0; at < kSecondFrames; at += kBlockFrames) {
            mixer.render(out.data(), std::min(kBlockFrames, kSecondFrames - at));
            benchmark::DoNotOptimize(out.data());
        }
    }
}

// SDL_MixAudioFormat adds one source into the destination with clipping;
// a looping voice that wraps within a block takes two calls.
void sdlMix(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const std::vector<std::int16_t> sound = stepSamples16();
    const std::size_t length = sound.size();
    std::vector<std::size_t> positions;
    for (int i = 0; i < voices; ++i) positions.push_back((static_cast<std::size_t>(i) * kStaggerFrames * kMixChannels) % length);
    std::vector<std::int16_t> out(kBlockFrames * kMixChannels);
    for (auto _ : state) {
        for (int at = 0; at < kSecondFrames; at += kBlockFrames) {
            const std::size_t wanted = static_cast<std::size_t>(std::min(kBlockFrames, kSecondFrames - at)) * kMixChannels;
            std::memset(out.data(), 0, wanted * 2);
            for (std::size_t& position : positions) {
                std::size_t done = 0;
                while (done < wanted) {
                    const std::size_t n = std::min(length - position, wanted - done);
                    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data() + done),
                                       reinterpret_cast<const Uint8*>(sound.data() + position), AUDIO_S16SYS,
                                       static_cast<Uint32>(n * 2), SDL_MIX_MAXVOLUME);
                    done += n;
                    position = (position + n) % length;
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}

}  // namespace

BENCHMARK(gameMixer)->ArgName("voices")->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(sdlMix)->ArgName("voices")->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n### Mixing one second of audio (44,100 frames)\n\n");
    std::printf("| voices | game mixer ms | SDL_MixAudioFormat ms | game / SDL | share of one core |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int voices : kVoiceCounts) {
        const std::string arg = "/voices:" + std::to_string(voices);
        const double game = reporter.milliseconds("gameMixer" + arg);
        const double sdl = reporter.milliseconds("sdlMix" + arg);
        std::printf("| %d | %.3f | %.3f | %.2f | %.3f %% |\n", voices, game, sdl, game / sdl, game / 10.0);
    }
    std::printf("\nGoals: not slower than SDL's mix, and under 10 ms a second (1 %% of a core) with 32 voices.\n");
    benchmark::Shutdown();
    return 0;
}
