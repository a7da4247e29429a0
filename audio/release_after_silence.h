// When an audio stream is released: once the mixer has played nothing for
// kIdleRelease and no sound came since the device last looked. A stream that
// plays silence keeps the sound server and the card awake; a released one
// lets them sleep, and opens again when the next sound comes.
//
// The rule only decides. The device looks every lookEvery() on a clock of
// its own (a thread on the desktop, a timer of the page in the browser) and
// passes in how long the mixer has been silent (Mixer::silentFrames()), so
// the rule itself never reads a clock. Not thread-safe: a device that shares
// it between threads holds it under its own lock.
#pragma once

#include <chrono>
#include <cstdint>

class ReleaseAfterSilence {
public:
    static constexpr std::chrono::milliseconds kIdleRelease{3000};

    explicit ReleaseAfterSilence(std::chrono::milliseconds idle = kIdleRelease);

    // How often the device looks: a third of the idle spell, at most once a
    // second, so that a release comes no later than a look after the spell.
    std::chrono::milliseconds lookEvery() const { return lookEvery_; }

    // A sound waits to be played: the stream stays (or opens again).
    void soundCame() { soundCame_ = true; }
    bool soundWaiting() const { return soundCame_; }
    // The sound that came is taken care of (the stream opened for it), or
    // is not to be heard (the stream was released on request).
    void forgetSound() { soundCame_ = false; }

    // A look: true when the stream is to be released now, given how many
    // frames the mixer has played silent since its last sound. Every look
    // starts a new watch for sounds.
    bool look(std::uint64_t silentFrames);

private:
    std::uint64_t idleFrames_;
    std::chrono::milliseconds lookEvery_;
    bool soundCame_ = false;  // since the last look
};
