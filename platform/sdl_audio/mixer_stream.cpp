#include "platform/sdl_audio/mixer_stream.h"

#include <SDL.h>

#include "audio/mixer.h"

namespace {

constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(std::int16_t));

// Runs where SDL's audio runs (its own thread on the desktop, the page's
// audio callback in the browser); userdata is the mixer.
void renderBlock(void* userdata, Uint8* stream, int length) {
    static_cast<Mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), length / kBytesPerFrame);
}

}  // namespace

std::uint32_t openMixerStream(Mixer& mixer, std::uint16_t framesPerBlock) {
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = framesPerBlock;
    wanted.callback = renderBlock;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device != 0) SDL_PauseAudioDevice(device, 0);
    return device;
}
