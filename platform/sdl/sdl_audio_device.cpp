/*
 * Plays a Mixer through one SDL audio device. open starts SDL's audio subsystem and opens an
 * unpaused device whose callback calls the mixer on SDL's audio thread, then makes a StreamKeeper
 * over this device. close undoes these steps in reverse order, starting with the keeper.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>

namespace {

constexpr Uint16 kFramesPerBlock = 512;
constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(std::int16_t));

// Runs on SDL's audio thread; userdata is the mixer given to open.
void renderBlock(void* userdata, Uint8* stream, int length) {
    // length is in bytes, so dividing by kBytesPerFrame gives frames; for example, 2048 bytes of
    // 16-bit stereo are 512 frames.
    static_cast<Mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), length / kBytesPerFrame);
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(Mixer& mixer) {
    // Reopening closes the previous stream first.
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Set before startStream, which hands mixer_ to SDL as the callback's userdata.
    mixer_ = &mixer;
    if (!startStream()) {
        mixer_ = nullptr;
        // A failed open quits the subsystem it started, keeping SDL's count of subsystem users
        // balanced.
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
    // False when nothing is open or the keeper has failed.
    if (!keeper_ || keeper_->failed()) return false;
    keeper_->soundWaiting();
    return true;
}

bool SdlAudioDevice::startStream() {
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kFramesPerBlock;
    wanted.callback = renderBlock;
    wanted.userdata = mixer_;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) return false;
    // SDL opens devices paused, and unpausing starts the callback.
    SDL_PauseAudioDevice(device, 0);
    device_ = device;
    return true;
}

void SdlAudioDevice::stopStream() {
    // The exchange means only one caller sees the nonzero id and closes the device.
    const SDL_AudioDeviceID device = device_.exchange(0);
    if (device == 0) return;
    SDL_PauseAudioDevice(device, 1);
    SDL_CloseAudioDevice(device);  // joins the audio thread
}
