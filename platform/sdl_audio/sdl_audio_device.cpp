#include "platform/sdl_audio/sdl_audio_device.h"

#include <SDL.h>

#include "platform/sdl_audio/mixer_stream.h"

namespace {

constexpr Uint16 kFramesPerBlock = 512;

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(Mixer& mixer) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    mixer_ = &mixer;
    if (!startStream()) {
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    keeper_ = std::make_unique<StreamKeeper>(static_cast<StreamKeeper::Stream&>(*this), mixer);
    return true;
}

void SdlAudioDevice::close() {
    if (!mixer_) return;
    keeper_.reset();  // no more opening or closing behind our back
    stopStream();
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::soundWaiting() {
    if (!keeper_ || keeper_->failed()) return false;
    keeper_->soundWaiting();
    return true;
}

void SdlAudioDevice::release() {
    if (keeper_) keeper_->releaseNow();
}

bool SdlAudioDevice::startStream() {
    const std::uint32_t device = openMixerStream(*mixer_, kFramesPerBlock);
    if (device == 0) return false;
    device_ = device;
    return true;
}

void SdlAudioDevice::stopStream() {
    const SDL_AudioDeviceID device = device_.exchange(0);
    if (device == 0) return;
    SDL_PauseAudioDevice(device, 1);
    SDL_CloseAudioDevice(device);  // joins the audio thread
}
