/*
 * Opens SDL's audio subsystem and the mixer's stream, then hands later releasing and reopening to
 * a StreamKeeper through startStream() and stopStream(). When a step of open() fails, the earlier
 * steps are undone, so the device is left closed with the subsystem stopped. close() drops the
 * keeper first, so that it cannot reopen the stream while it is being stopped.
 */
#include "platform/sdl_audio/sdl_audio_device.h"

#include <cstdio>
#include <string>
#include <system_error>

#include <SDL.h>

#include "platform/sdl_audio/mixer_stream.h"
#include "platform/sdl_audio/sound_driver_messages.h"

namespace {

// 512 frames at 44,100 Hz is about 11.6 ms per block.
constexpr Uint16 kFramesPerBlock = 512;

// The one line a player reads when the game has no sound; always false.
bool playsSilently(const std::string& why) {
    std::fprintf(stderr, "lumeko: no sound (%s); the game plays silently\n", why.c_str());
    return false;
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(Mixer& mixer) {
    // A second open() closes the first, so each SDL_InitSubSystem stays matched by one
    // SDL_QuitSubSystem.
    close();
    keepSoundDriverMessagesQuiet();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return playsSilently(SDL_GetError());
    // Set before startStream(), which reads *mixer_.
    mixer_ = &mixer;
    if (!startStream()) {
        // Copied before SDL_QuitSubSystem can change SDL's error.
        const std::string why = SDL_GetError();
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return playsSilently(why);
    }
    try {
        keeper_ = std::make_unique<StreamKeeper>(static_cast<StreamKeeper::Stream&>(*this), mixer);
    } catch (const std::system_error& error) {  // a limit on processes: the game plays on silently
        stopStream();
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return playsSilently(std::string("cannot start a thread for it: ") + error.what());
    }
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
    // Setting the id to 0 before closing makes a second call find 0 and return.
    const SDL_AudioDeviceID device = device_.exchange(0);
    if (device == 0) return;
    SDL_PauseAudioDevice(device, 1);
    SDL_CloseAudioDevice(device);  // joins the audio thread
}
