#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

namespace {

constexpr Uint16 kFramesPerBlock = 512;
constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(std::int16_t));

// Runs on SDL's audio thread; userdata is the mixer given to open.
void renderBlock(void* userdata, Uint8* stream, int length) {
    static_cast<Mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), length / kBytesPerFrame);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(Mixer& mixer) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kFramesPerBlock;
    wanted.callback = renderBlock;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_CloseAudioDevice(device_);  // joins the audio thread
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
