// Sound playback on a stand-in audio device that never runs a callback: the
// tests render the mixer themselves. What comes out is what went in times the
// master gain, after the limiter's delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/limiter.h"
#include "audio/sound_player.h"
#include "tests/support/byte_writing.h"

namespace {

// Counts every call the player makes, so tests can check how often it opens, wakes, releases and
// closes the device.
class FakeAudioDevice : public AudioDevice {
public:
    explicit FakeAudioDevice(bool opens) : opens_(opens) {}

    // Remembers which mixer it was opened for and answers with the outcome fixed at construction.
    bool open(Mixer& mixer) override {
        ++opened;
        openedFor = &mixer;
        return opens_;
    }
    void close() override { ++closed; }
    bool soundWaiting() override {
        ++waiting;
        return playing;
    }
    void release() override { ++released; }

    int opened = 0;
    int released = 0;
    int closed = 0;
    int waiting = 0;
    bool playing = true;         // what soundWaiting answers
    Mixer* openedFor = nullptr;  // not owned

private:
    bool opens_;
};

// A canonical WAV file: 44-byte header, then the samples.
ByteString wavFile(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                   const ByteString& samples) {
    // For these tests the header is always 44 bytes: one 16-byte fmt chunk followed straight by
    // the data chunk.
    ByteString bytes(44 + samples.size());
    std::memcpy(&bytes[0], "RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: the 36 header bytes that follow plus
    // the samples.
    putU32(bytes, 4, static_cast<std::uint32_t>(36 + samples.size()));
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    putU32(bytes, 16, 16);
    putU16(bytes, 20, encoding);
    putU16(bytes, 22, channels);
    putU32(bytes, 24, rate);
    // Byte rate and block align follow from the format; stereo 16-bit at 44100 Hz gives 176400
    // bytes a second and 4 bytes a frame.
    putU32(bytes, 28, rate * channels * bits / 8);
    putU16(bytes, 32, static_cast<std::uint16_t>(channels * bits / 8));
    putU16(bytes, 34, bits);
    std::memcpy(&bytes[36], "data", 4);
    putU32(bytes, 40, static_cast<std::uint32_t>(samples.size()));
    std::copy(samples.begin(), samples.end(), bytes.begin() + 44);
    return bytes;
}

// Two stereo frames: (0.25, -0.25), (0.125, 0).
const ByteString kFrames = {0x00, 0x20, 0x00, 0xE0, 0x00, 0x10, 0x00, 0x00};

ByteString playableWav() { return wavFile(1, 2, 44100, 16, kFrames); }

// The frames that come out once the limiter's delay has passed.
std::vector<std::int16_t> render(Mixer& mixer, int frames) {
    // Renders kLookahead extra frames and drops that many from the front, so output frame 0 lines
    // up with the sound's first frame.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames + Limiter::kLookahead) * kMixChannels);
    mixer.render(out.data(), frames + Limiter::kLookahead);
    out.erase(out.begin(), out.begin() + Limiter::kLookahead * kMixChannels);
    return out;
}

// 16-bit samples as they come out: times the master gain.
std::vector<std::int16_t> heard(std::initializer_list<int> samples) {
    std::vector<std::int16_t> out;
    // Rounds each scaled sample to the nearest integer, as the output is expected to be rounded.
    for (int s : samples) out.push_back(static_cast<std::int16_t>(std::lround(s * static_cast<double>(kMasterGain))));
    return out;
}

TEST(SoundPlayer, StartsAPlayableSoundAndReportsIt) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    std::vector<ByteString> started;
    player.onStarted = [&](std::span<const std::uint8_t> bytes) { started.push_back(toByteString(bytes)); };

    const ByteString sound = playableWav();
    EXPECT_TRUE(player.playSound(sound));

    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], sound);
    EXPECT_EQ(player.mixer().startedCount(), 1u);
    // The third rendered frame is silent, because the two-frame sound does not loop.
    EXPECT_EQ(render(player.mixer(), 3), heard({8192, -8192, 4096, 0, 0, 0}));
}

TEST(SoundPlayer, KeepsItsOwnCopyOfTheSamples) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    ByteString sound = playableWav();
    ASSERT_TRUE(player.playSound(sound));
    // The caller's buffer is overwritten and freed before rendering, and the output still comes
    // from the original samples.
    std::fill(sound.begin(), sound.end(), 0);
    sound.clear();
    sound.shrink_to_fit();
    EXPECT_EQ(render(player.mixer(), 1), heard({8192, -8192}));
}

TEST(SoundPlayer, PlaysEverySoundItStartsAtTheSameTime) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    ASSERT_TRUE(player.playSound(playableWav()));
    ASSERT_TRUE(player.playSound(playableWav()));
    // Two sounds started together add up sample by sample: 8192 + 8192 = 16384.
    EXPECT_EQ(render(player.mixer(), 2), heard({16384, -16384, 8192, 0}));
}

TEST(SoundPlayer, LoopsWhenAsked) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    ASSERT_TRUE(player.playSound(playableWav(), true));
    // Frames 3 and 4 repeat frames 1 and 2, so a looping sound restarts with no gap.
    EXPECT_EQ(render(player.mixer(), 4), heard({8192, -8192, 4096, 0, 8192, -8192, 4096, 0}));
}

struct Refusal {
    const char* what;
    ByteString bytes;
};

// Takes the bytes by value, so each refusal case changes its own copy of a valid file.
ByteString withByte(ByteString bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

const Refusal kUnplayable[] = {
    {"empty", {}},
    {"shorter than 36 bytes", withLength(playableWav(), 35)},
    {"not RIFF", withByte(playableWav(), 0, 'X')},
    {"no data chunk", withByte(playableWav(), 36, 'X')},
    {"IEEE float samples", wavFile(3, 2, 44100, 32, ByteString(16))},
    {"24-bit samples", wavFile(1, 2, 44100, 24, ByteString(12))},
    {"six channels", wavFile(1, 6, 44100, 16, ByteString(24))},
};

TEST(SoundPlayer, RefusesBytesItCannotPlay) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    int started = 0;
    player.onStarted = [&](std::span<const std::uint8_t>) { ++started; };
    // Every case is refused without calling onStarted or handing anything to the mixer.
    for (const auto& c : kUnplayable) EXPECT_FALSE(player.playSound(c.bytes)) << c.what;
    EXPECT_EQ(started, 0);
    EXPECT_EQ(player.mixer().startedCount(), 0u);
}

TEST(SoundPlayer, IsSilentWhenTheDeviceDoesNotOpen) {
    FakeAudioDevice device(false);
    SoundPlayer player(&device);
    bool started = false;
    player.onStarted = [&](std::span<const std::uint8_t>) { started = true; };
    // A device whose open fails counts as no device at all.
    EXPECT_FALSE(player.hasDevice());
    EXPECT_FALSE(player.playSound(playableWav()));
    EXPECT_FALSE(started);
}

TEST(SoundPlayer, IsSilentWithoutADevice) {
    SoundPlayer player(nullptr);
    EXPECT_FALSE(player.hasDevice());
    EXPECT_FALSE(player.playSound(playableWav()));
}

TEST(SoundPlayer, OpensTheDeviceOnceAndClosesItAtTheEnd) {
    FakeAudioDevice device(true);
    {
        SoundPlayer player(&device);
        EXPECT_TRUE(player.hasDevice());
        // The device is opened at construction for the player's own mixer, before any sound is
        // played.
        EXPECT_EQ(device.openedFor, &player.mixer());
        ASSERT_TRUE(player.playSound(playableWav(), true));
        ASSERT_TRUE(player.playSound(playableWav()));
        EXPECT_EQ(device.closed, 0);
    }
    EXPECT_EQ(device.opened, 1);
    EXPECT_EQ(device.closed, 1);
}

TEST(SoundPlayer, WakesTheDeviceForEverySoundAndIsSilentOnceItCannotPlay) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    ASSERT_TRUE(player.playSound(playableWav()));
    EXPECT_EQ(device.waiting, 1);
    // Once soundWaiting answers false, playSound reports failure.
    device.playing = false;  // the released stream could not open again
    EXPECT_FALSE(player.playSound(playableWav()));
    EXPECT_EQ(player.mixer().startedCount(), 1u) << "a sound that cannot be heard is not handed to the mixer";
}

// Muted: what plays stops, the stream goes at once and nothing new reaches
// the mixer or the device, while the caller is told each sound played; a
// sound it cannot play is still refused. Unmuted, the next sound plays.
TEST(SoundPlayer, PlaysNothingWhileMuted) {
    FakeAudioDevice device(true);
    SoundPlayer player(&device);
    int started = 0;
    player.onStarted = [&](std::span<const std::uint8_t>) { ++started; };
    ASSERT_TRUE(player.playSound(playableWav(), true));

    // Muting releases the stream at once and stops the looping sound.
    player.setMuted(true);
    EXPECT_EQ(device.released, 1);
    EXPECT_EQ(render(player.mixer(), 2), heard({0, 0, 0, 0})) << "the looping sound stopped";
    // While muted a valid sound reports success but reaches neither the mixer nor the device, and
    // onStarted is not called for it.
    EXPECT_TRUE(player.playSound(playableWav()));
    EXPECT_FALSE(player.playSound(ByteString{1, 2, 3}));
    EXPECT_EQ(player.mixer().startedCount(), 1u);
    EXPECT_EQ(device.waiting, 1) << "a muted sound does not wake the device";
    EXPECT_EQ(started, 1);
    player.setMuted(true);
    EXPECT_EQ(device.released, 1) << "muting twice releases once";

    // After unmuting, the next sound wakes the device again and is heard.
    player.setMuted(false);
    ASSERT_TRUE(player.playSound(playableWav()));
    EXPECT_EQ(device.waiting, 2);
    EXPECT_EQ(render(player.mixer(), 2), heard({8192, -8192, 4096, 0}));
}

TEST(SoundPlayer, DoesNotCloseADeviceThatNeverOpened) {
    FakeAudioDevice device(false);
    { SoundPlayer player(&device); }
    // The failed open was tried once at construction, and the destructor leaves the device
    // unclosed.
    EXPECT_EQ(device.opened, 1);
    EXPECT_EQ(device.closed, 0);
}

}  // namespace
