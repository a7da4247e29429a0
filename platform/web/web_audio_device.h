// The sound through SDL's Web Audio driver: 44,100 Hz, 16-bit stereo, mixed
// by the program's mixer in blocks of 1,024 frames, which the browser asks
// for on the page's own thread.
//
// The browser has no threads for the program, and opening Web Audio takes
// no time worth a thread: the stream opens and closes at once, on the
// caller. As on the desktop, it is released after a few seconds without
// sound (a running audio graph wakes the page some 43 times a second) and
// opened again when the next sound comes (ReleaseAfterSilence); a browser
// timer looks at the mixer once a second while the stream is open, and
// nothing runs while it is released.
//
// Nothing of Web Audio is made before the first sound: the page's first
// frame does not wait for an audio context, and the context is made by the
// first sound, which follows the player's first touch. A browser starts
// sound only after the player has touched the page: the page's first click,
// touch or key also resumes the audio (page.js).
#pragma once

#include "audio/release_after_silence.h"
#include "audio/sound_player.h"

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool open(Mixer& mixer) override;  // false when the browser has no Web Audio; opens nothing yet
    void close() override;
    bool soundWaiting() override;      // opens the released stream again, at once
    void release() override;           // releases the stream now

private:
    bool startStream();
    void stopStream();
    void lookLater();
    static void look(void* device);

    Mixer* mixer_ = nullptr;   // not owned; set while open
    unsigned device_ = 0;      // SDL's device id; 0 while the stream is released
    long lookTimer_ = 0;       // the browser's timer while one is set
    ReleaseAfterSilence silence_;
    bool audioStarted_ = false;  // SDL's audio is set up: once the first sound came
};
