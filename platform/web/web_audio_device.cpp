#include "platform/web/web_audio_device.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include "platform/sdl_audio/mixer_stream.h"

namespace {

constexpr Uint16 kFramesPerBlock = 1024;

EM_JS(bool, hasWebAudio, (), {
    return typeof AudioContext !== 'undefined' || typeof webkitAudioContext !== 'undefined';
});

}  // namespace

WebAudioDevice::~WebAudioDevice() { close(); }

// Nothing of Web Audio is made here: the stream starts released, so that
// the first frame does not wait for an audio context, and the first sound
// (which follows the player's first touch) opens it.
bool WebAudioDevice::open(Mixer& mixer) {
    close();
    if (!hasWebAudio()) return false;
    mixer_ = &mixer;
    return true;
}

void WebAudioDevice::close() {
    if (!mixer_) return;
    stopStream();
    mixer_ = nullptr;
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

bool WebAudioDevice::soundWaiting() {
    if (!mixer_) return false;
    silence_.soundCame();
    return device_ != 0 || startStream();
}

void WebAudioDevice::release() {
    if (mixer_) stopStream();
}

bool WebAudioDevice::startStream() {
    if (!audioStarted_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioStarted_ = true;
    device_ = openMixerStream(*mixer_, kFramesPerBlock);
    if (device_ == 0) return false;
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
    const auto every = static_cast<double>(silence_.lookEvery().count());
    lookTimer_ = emscripten_set_timeout(&WebAudioDevice::look, every, this);
}

// Runs on the browser's timer, between the program's own steps.
void WebAudioDevice::look(void* device) {
    auto& self = *static_cast<WebAudioDevice*>(device);
    self.lookTimer_ = 0;
    if (self.silence_.look(self.mixer_->silentFrames())) {
        self.stopStream();
        return;
    }
    self.lookLater();
}
