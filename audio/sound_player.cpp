// Sound playback: one audio device for the program's life, one voice per
// started sound.
#include "audio/sound_player.h"

#include <algorithm>
#include <cmath>

#include "audio/wav.h"

// mixer_ is declared before deviceOpen_, so open() receives a constructed mixer. A null device or
// a failed open leaves deviceOpen_ false, and every playSound then returns false.
SoundPlayer::SoundPlayer(AudioDevice* device, MixerClock clock)
    : mixer_(kMasterGain, std::move(clock)),
      device_(device), deviceOpen_(device != nullptr && device->open(mixer_)) {}

// Voices stop first; close() is skipped when the device never opened.
SoundPlayer::~SoundPlayer() {
    mixer_.stopAll();
    if (deviceOpen_) device_->close();
}

bool SoundPlayer::playSound(const ByteString& sound, bool loop) {
    return playSound(std::span<const std::uint8_t>(sound), loop);
}

bool SoundPlayer::playSound(std::span<const std::uint8_t> sound, bool loop,
                            std::optional<std::chrono::nanoseconds> moment, VoiceTone tone) {
    if (!deviceOpen_) return false;
    const auto wav = parseWav(sound);
    if (!wav) return false;
    // The voice holds its own copy: the caller may change the bytes at once.
    VoiceSamples samples = samplesOf(sound, *wav);
    if (!samples) return false;
    if (muted_) return true;
    // Checked after the mute test, so a muted player never wakes the stream.
    if (!device_->soundWaiting()) return false;
    auto voice = makeVoice(std::move(samples), loop);
    voice->calledAt = moment;  // none: the mixer stamps the call's moment
    // A NaN or infinite rate or gain falls back to 1; otherwise, for example, a rate of 6 becomes
    // 4 and a gain of -1 becomes 0.
    voice->rate = std::isfinite(tone.rate) ? std::clamp(tone.rate, 0.25f, 4.0f) : 1.0f;
    voice->gain = std::isfinite(tone.gain) ? std::clamp(tone.gain, 0.0f, 8.0f) : 1.0f;
    mixer_.add(std::move(voice));
    if (onStarted) onStarted(sound);
    return true;
}

void SoundPlayer::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    if (!muted_ || !deviceOpen_) return;
    mixer_.stopAll();
    device_->release();
}

VoiceSamples SoundPlayer::samplesOf(std::span<const std::uint8_t> sound, const WavView& wav) {
    for (const Converted& c : converted_) {
        // A hit needs the whole byte string to match and hands back the shared converted samples.
        if (std::equal(c.wav.begin(), c.wav.end(), sound.begin(), sound.end())) return c.samples;
    }
    VoiceSamples samples = convertSamples(wav);
    if (!samples) return nullptr;
    // With four entries the front one goes; a hit never moves its entry, so the earliest added is
    // dropped first.
    if (converted_.size() == kCachedSounds) converted_.erase(converted_.begin());
    converted_.push_back({ByteString(sound.begin(), sound.end()), samples});
    return samples;
}
