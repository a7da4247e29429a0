// Sound playback: one audio device for the program's life, one voice per
// started sound.
#include "runtime/sound_player.h"

#include "runtime/wav.h"

SoundPlayer::SoundPlayer(AudioDevice* device)
    : device_(device), deviceOpen_(device != nullptr && device->open(mixer_)) {}

SoundPlayer::~SoundPlayer() {
    mixer_.stopAll();
    if (deviceOpen_) device_->close();
}

bool SoundPlayer::playSound(const ByteString& sound, bool loop) {
    return playSound(std::span<const std::uint8_t>(sound), loop);
}

bool SoundPlayer::playSound(std::span<const std::uint8_t> sound, bool loop) {
    if (!deviceOpen_) return false;
    const auto wav = parseWav(sound);
    if (!wav) return false;
    // The voice holds its own copy: the caller may change the bytes at once.
    auto voice = makeVoice(*wav, loop);
    if (!voice) return false;
    mixer_.add(std::move(voice));
    if (onStarted) onStarted(sound);
    return true;
}
