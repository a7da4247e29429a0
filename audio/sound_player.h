// Sound playback for the game: checks a WAV byte string, copies its samples
// into a new voice and hands it to the mixer. Returns at once.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "audio/mixer.h"
#include "text/byte_string.h"

// The audio device, as the platform provides it: once opened, its callback
// renders from the mixer on the audio thread until close. A device may
// release its stream while nothing plays; soundWaiting(), called before a
// sound is handed to the mixer, gets it going again without waiting for it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool open(Mixer& mixer) = 0;   // false: no device, the game is silent
    virtual void close() = 0;               // waits for the callback to finish
    virtual bool soundWaiting() { return true; }  // false: the stream cannot play any more
    virtual void release() {}               // the stream goes now, as after an idle spell
};

class SoundPlayer {
public:
    // device may be null: then no sound is ever started. With a clock (the
    // program's), every sound starts at the frame that matches the moment
    // playSound was called, a fixed latency later; the device's callback
    // then renders while that clock runs.
    explicit SoundPlayer(AudioDevice* device, MixerClock clock = {});
    ~SoundPlayer();                         // stops every voice, closes the device

    // Starts an independent playback of the WAV file in sound; false when
    // the bytes are not a playable WAV file or there is no audio device.
    // moment, on the clock's time: the moment the sound is for, where that
    // is not the moment of the call (a timer's handler that ran late plays
    // its sound on the timer's beat); by default the call's.
    [[nodiscard]] bool playSound(const ByteString& sound, bool loop = false);
    // tone: the rate and gain this one voice is played at (kept within the
    // ranges VoiceTone gives).
    [[nodiscard]] bool playSound(std::span<const std::uint8_t> sound, bool loop = false,
                                 std::optional<std::chrono::nanoseconds> moment = std::nullopt,
                                 VoiceTone tone = {});

    // Muted, nothing plays: the voices stop, the device releases its stream
    // at once, and playSound() checks a sound and returns true without
    // starting it (for the game the sound has played). Unmuted, the next
    // sound opens the stream again.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    bool hasDevice() const { return deviceOpen_; }
    Mixer& mixer() { return mixer_; }

    // Called with the bytes of every sound that starts; for tests and logs.
    std::function<void(std::span<const std::uint8_t>)> onStarted;

private:
    // The samples of a sound already converted, so that a sound started
    // again and again costs one comparison instead of a conversion. The game
    // plays two sounds; the cache keeps a few.
    struct Converted {
        ByteString wav;          // the file the samples came from
        VoiceSamples samples;
    };
    VoiceSamples samplesOf(std::span<const std::uint8_t> sound, const struct WavView& wav);

    static constexpr std::size_t kCachedSounds = 4;
    std::vector<Converted> converted_;  // most recently added last
    Mixer mixer_;
    AudioDevice* device_;                   // not owned
    bool deviceOpen_ = false;
    bool muted_ = false;
};
