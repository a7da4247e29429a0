// Keeps a desktop audio device's stream open only while there is sound to
// play.
//
// A stream that plays silence keeps the sound server and the card awake (and
// its callback thread wakes some 86 times a second). The keeper releases the
// stream by the rule of ReleaseAfterSilence, and opens it again when the next
// sound waits. Opening and closing run on the keeper's own thread: the caller
// of soundWaiting() never waits for the device, and the sound plays from its
// start as soon as the stream runs again (the mixer holds it until then).
//
// While the stream is open the keeper looks at the mixer as often as the
// rule asks (once a second); while it is released the keeper sleeps until a
// sound comes, so nothing of the sound side wakes at all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "audio/mixer.h"
#include "audio/release_after_silence.h"

class StreamKeeper {
public:
    // What the keeper opens and closes, on its own thread.
    class Stream {
    public:
        virtual ~Stream() = default;
        virtual bool startStream() = 0;   // false when the stream cannot open
        virtual void stopStream() = 0;    // returns once the callback has finished
    };

    // The stream is open when the keeper starts. stream and mixer are not owned.
    StreamKeeper(Stream& stream, const Mixer& mixer,
                 std::chrono::milliseconds idle = ReleaseAfterSilence::kIdleRelease);
    ~StreamKeeper();                       // ends the thread; the stream is left as it is
    StreamKeeper(const StreamKeeper&) = delete;
    StreamKeeper& operator=(const StreamKeeper&) = delete;

    void soundWaiting();                   // any thread; returns at once
    // As after an idle spell, without waiting for it; returns at once. A
    // sound that waited before is forgotten, one that comes after opens
    // the stream again.
    void releaseNow();
    bool streamOpen() const;
    bool failed() const;                   // the stream could not be opened again
    std::uint64_t openings() const;        // times the stream was opened again
    // Waits until the keeper has done what it was asked: no opening or
    // closing under way or waiting to start (a release after silence is
    // not asked for: it comes with time). For whoever must know the outcome
    // before going on; false when that took longer than atMost.
    bool settle(std::chrono::milliseconds atMost) const;

private:
    void run();
    bool workWaiting() const;              // under the lock

    Stream& stream_;                       // not owned
    const Mixer& mixer_;                   // not owned

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable settled_;
    ReleaseAfterSilence silence_;          // knows whether a sound came
    bool open_ = true;
    bool changing_ = false;                // opening or closing, the lock released
    bool releaseWanted_ = false;
    bool failed_ = false;
    bool ending_ = false;
    std::uint64_t openings_ = 0;
    std::thread thread_;                   // last: starts after everything above
};
