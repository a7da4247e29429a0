#include "audio/stream_keeper.h"

StreamKeeper::StreamKeeper(Stream& stream, const Mixer& mixer, std::chrono::milliseconds idle)
    : stream_(stream), mixer_(mixer), silence_(idle), thread_([this] { run(); }) {}

StreamKeeper::~StreamKeeper() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void StreamKeeper::soundWaiting() {
    {
        std::lock_guard lock(mutex_);
        silence_.soundCame();
    }
    wake_.notify_one();
}

void StreamKeeper::releaseNow() {
    {
        std::lock_guard lock(mutex_);
        releaseWanted_ = true;
        silence_.forgetSound();  // what waited before is not to be heard
    }
    wake_.notify_one();
}

bool StreamKeeper::streamOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool StreamKeeper::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::uint64_t StreamKeeper::openings() const {
    std::lock_guard lock(mutex_);
    return openings_;
}

bool StreamKeeper::settle(std::chrono::milliseconds atMost) const {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, atMost, [this] { return ending_ || !workWaiting(); });
}

// A release asked for while the stream is open, or a sound while it is
// released (and can open), is work the thread has yet to do.
bool StreamKeeper::workWaiting() const {
    if (changing_) return true;
    return open_ ? releaseWanted_ : silence_.soundWaiting() && !failed_;
}

// Opening and closing happen with the lock released, so soundWaiting() never
// waits for the device. A sound that comes while the stream closes is seen
// as soon as the close is done, and the stream opens again for it.
void StreamKeeper::run() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (open_) {
            wake_.wait_for(lock, silence_.lookEvery(), [this] { return ending_ || releaseWanted_; });
            if (ending_) break;
            // A sound that came with a wanted release is kept (no look
            // forgets it): the stream opens again for it once it is closed.
            const bool release = releaseWanted_ || silence_.look(mixer_.silentFrames());
            releaseWanted_ = false;
            if (release) {
                changing_ = true;
                lock.unlock();
                stream_.stopStream();
                lock.lock();
                open_ = false;
                changing_ = false;
            }
        } else {
            wake_.wait(lock, [this] { return ending_ || (silence_.soundWaiting() && !failed_); });
            if (ending_) break;
            silence_.forgetSound();
            releaseWanted_ = false;  // asked while released: nothing more to release
            changing_ = true;
            lock.unlock();
            const bool opened = stream_.startStream();
            lock.lock();
            open_ = opened;
            failed_ = !opened;
            changing_ = false;
            if (opened) ++openings_;
        }
        settled_.notify_all();
    }
    settled_.notify_all();
}
