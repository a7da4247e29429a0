// The sound card through SDL's audio: 44,100 Hz, 16-bit stereo, in blocks of
// 512 frames (about 12 ms), so that a sound starts soon after its call.
//
// SDL's audio thread calls the mixer; SDL converts when the hardware wants
// another format. SDL_AUDIODRIVER picks the driver as usual ("disk" with
// SDL_DISKAUDIOFILE writes the output to a file, "dummy" discards it).
// Works without SDL_Init: opening starts SDL's audio subsystem, closing
// stops it again.
#pragma once

#include <cstdint>

#include "runtime/sound_player.h"

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(Mixer& mixer) override;  // false when there is no device to open
    void close() override;             // returns once the callback has finished

    bool isOpen() const { return device_ != 0; }

private:
    std::uint32_t device_ = 0;  // SDL's device id; 0 while closed
};
