#include "platform/web/web_audio_device.h"

#include <SDL.h>
#include <emscripten/eventloop.h>

namespace {

constexpr Uint16 kFramesPerBlock = 1024;
constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(std::int16_t));
constexpr double kLookEveryMilliseconds = 1000;

// Called by the browser's audio graph; userdata is the mixer given to open.
void renderBlock(void* userdata, Uint8* stream, int length) {
    static_cast<Mixer*>(userdata)->render(reinterpret_cast<std::int16_t*>(stream), length / kBytesPerFrame);
}

}  // namespace

WebAudioDevice::~WebAudioDevice() { close(); }

bool WebAudioDevice::open(Mixer& mixer) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    mixer_ = &mixer;
    if (!startStream()) {
        mixer_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void WebAudioDevice::close() {
    if (!mixer_) return;
    stopStream();
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WebAudioDevice::soundWaiting() {
    if (!mixer_) return false;
    soundCame_ = true;
    return device_ != 0 || startStream();
}

bool WebAudioDevice::startStream() {
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kFramesPerBlock;
    wanted.callback = renderBlock;
    wanted.userdata = mixer_;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    lookLater();
    return true;
}

void WebAudioDevice::stopStream() {
    if (lookTimer_ != 0) emscripten_clear_timeout(lookTimer_);
    lookTimer_ = 0;
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void WebAudioDevice::lookLater() {
    lookTimer_ = emscripten_set_timeout(&WebAudioDevice::look, kLookEveryMilliseconds, this);
}

// Runs on the browser's timer, between the program's own steps: the stream
// is released once the mixer has played nothing for kIdleRelease and no
// sound came since the last look.
void WebAudioDevice::look(void* device) {
    auto& self = *static_cast<WebAudioDevice*>(device);
    self.lookTimer_ = 0;
    const auto idleFrames = static_cast<std::uint64_t>(kIdleRelease.count()) * kMixRate / 1000;
    if (!self.soundCame_ && self.mixer_->silentFrames() >= idleFrames) {
        self.stopStream();
        return;
    }
    self.soundCame_ = false;
    self.lookLater();
}
