// Fuzz target: any bytes handed to playSound, with no audio device and with
// a device that opens and is rendered by hand.
//
// Without a device nothing ever starts. With one, a sound starts exactly when
// its bytes pass the WAV checks and convert to a voice; once started it plays
// to its end through the mixer (or is stopped, when it loops), every output
// sample a number inside full scale, and then nothing of it is held.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/sound_player.h"
#include "audio/wav.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// A device that always opens and never calls back: the target renders.
class HandRenderedDevice : public AudioDevice {
public:
    bool open(Mixer&) override { return true; }
    void close() override {}
};

constexpr int kBlockFrames = 512;

// Renders one block and checks it; returns the voices still live.
std::size_t renderBlock(Mixer& mixer) {
    static std::vector<float> block(kBlockFrames * kMixChannels);
    mixer.render(block.data(), kBlockFrames);
    for (float sample : block) FUZZ_REQUIRE(std::isfinite(sample) && std::fabs(sample) <= 1.0f, "output %g", sample);
    return mixer.liveVoices();
}

bool isPlayable(std::span<const std::uint8_t> bytes) {
    const auto wav = parseWav(bytes);
    return wav && makeVoice(*wav, false) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const bool loop = size > 0 && (data[size - 1] & 1);

    SoundPlayer silent(nullptr);
    FUZZ_REQUIRE(!silent.playSound(bytes, loop), "a sound started without a device");
    FUZZ_REQUIRE(silent.mixer().startedCount() == 0, "a voice added without a device");

    HandRenderedDevice device;
    SoundPlayer player(&device);
    const bool started = player.playSound(bytes, loop);
    FUZZ_REQUIRE(started == isPlayable(bytes), "playSound said %d", started);
    if (!started) return 0;

    Mixer& mixer = player.mixer();
    // A sound made of n input bytes lasts at most n * 44.1 device frames
    // (one byte a frame at 1000 Hz), so these blocks are enough to end it.
    const std::size_t blocks = size * kMixRate / 1000 / kBlockFrames + 2;
    std::size_t live = 1;
    for (std::size_t i = 0; i < blocks && live > 0; ++i) live = renderBlock(mixer);
    FUZZ_REQUIRE(loop || live == 0, "%zu voices still live", live);
    if (loop) {
        FUZZ_REQUIRE(live == 1, "a looping voice ended");
        mixer.stopAll();
        renderBlock(mixer);
    }
    renderBlock(mixer);
    mixer.collectFinished();
    FUZZ_REQUIRE(mixer.heldVoices() == 0, "%zu voices held", mixer.heldVoices());
    return 0;
}
