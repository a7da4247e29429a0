// The sound card through SDL's audio: 44,100 Hz, 16-bit stereo, in blocks of
// 512 frames (about 12 ms), so that a sound starts soon after its call.
//
// SDL's audio thread calls the mixer; SDL converts when the hardware wants
// another format. SDL_AUDIODRIVER picks the driver as usual ("pulseaudio" on
// a desktop; "disk" with SDL_DISKAUDIOFILE writes the output to a file, and
// starts that file afresh each time the stream opens; "dummy" discards it).
//
// open() opens the stream at once, so the program learns whether there is a
// device. After a few seconds without sound the stream is released, and it
// opens again, off the caller's thread, when the next sound comes
// (audio/stream_keeper.h). Works without SDL_Init: opening starts SDL's
// audio subsystem, closing stops it again.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "audio/sound_player.h"
#include "audio/stream_keeper.h"

class SdlAudioDevice : public AudioDevice, private StreamKeeper::Stream {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(Mixer& mixer) override;  // false when there is no device to open
    void close() override;             // returns once the callback has finished
    bool soundWaiting() override;      // opens the released stream again, in the background
    void release() override;           // releases the stream now, in the background

    bool isOpen() const { return mixer_ != nullptr; }   // open for the program, maybe released while idle
    bool streamOpen() const { return device_.load() != 0; }
    std::uint64_t reopenings() const { return keeper_ ? keeper_->openings() : 0; }

private:
    bool startStream() override;
    void stopStream() override;

    Mixer* mixer_ = nullptr;                // not owned; set while open
    std::atomic<std::uint32_t> device_{0};  // SDL's device id; 0 while the stream is closed
    std::unique_ptr<StreamKeeper> keeper_;
};
