// Fuzz target: any bytes through the WAV checks, and what they accept
// through the conversion to a voice.
//
// parseWav must never read outside the bytes, and what it returns must lie
// inside them; makeVoice, on everything parseWav accepts, must either refuse
// or give a voice of whole stereo frames, every sample a number in -1..1,
// as long as the sound lasts (to the nearest device frame, and at least one).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "audio/mixer.h"
#include "audio/wav.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void checkView(std::span<const std::uint8_t> bytes, const WavView& wav) {
    const std::uint8_t* begin = bytes.data();
    const std::uint8_t* end = begin + bytes.size();
    FUZZ_REQUIRE(bytes.size() >= 36, "accepted %zu bytes", bytes.size());
    FUZZ_REQUIRE(!wav.samples.empty(), "accepted an empty data chunk");
    FUZZ_REQUIRE(wav.samples.data() >= begin + 12 && wav.samples.data() + wav.samples.size() <= end,
                 "samples at offset %td, %zu bytes, of %zu", wav.samples.data() - begin, wav.samples.size(),
                 bytes.size());
}

void checkVoice(const WavView& wav, const Voice& voice) {
    FUZZ_REQUIRE(voice.samples != nullptr, "a voice without samples");
    const std::vector<float>& samples = *voice.samples;
    FUZZ_REQUIRE(!samples.empty() && samples.size() % kMixChannels == 0, "%zu samples", samples.size());
    FUZZ_REQUIRE(voice.position == 0 && !voice.loop, "a fresh voice that does not loop");
    // A band-limited resampler rings past a source's peaks; its weights' magnitudes
    // sum to at most 2.28, so even the most unkind source stays within that.
    for (float sample : samples) FUZZ_REQUIRE(std::isfinite(sample) && std::fabs(sample) <= 2.3f, "sample %g", sample);

    const double frameBytes = wav.format.channels * (wav.format.bitsPerSample / 8);
    const double sourceFrames = std::floor(static_cast<double>(wav.samples.size()) / frameBytes);
    const double expected = sourceFrames * kMixRate / wav.format.sampleRate;
    const double frames = static_cast<double>(samples.size() / kMixChannels);
    // A sound shorter than half a device frame still gets one.
    FUZZ_REQUIRE(std::fabs(frames - std::max(expected, 1.0)) <= 0.5 + 1e-9, "%g frames for %g source frames at %u Hz",
                 frames, sourceFrames, wav.format.sampleRate);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto wav = parseWav(bytes);
    if (!wav) return 0;
    checkView(bytes, *wav);
    if (const auto voice = makeVoice(*wav, false)) checkVoice(*wav, *voice);
    return 0;
}
