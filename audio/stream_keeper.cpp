#include "audio/stream_keeper.h"

#include <algorithm>

StreamKeeper::StreamKeeper(Stream& stream, const Mixer& mixer, std::chrono::milliseconds idle)
    : stream_(stream), mixer_(mixer),
      idleFrames_(static_cast<std::uint64_t>(idle.count()) * kMixRate / 1000),
      lookEvery_(std::clamp(idle / 3, std::chrono::milliseconds(1), std::chrono::milliseconds(1000))),
      thread_([this] { run(); }) {}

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
        soundCame_ = true;
    }
    wake_.notify_one();
}

void StreamKeeper::releaseNow() {
    {
        std::lock_guard lock(mutex_);
        releaseWanted_ = true;
        soundCame_ = false;  // what waited before is not to be heard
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

bool StreamKeeper::idleLongEnough() const {
    return mixer_.silentFrames() >= idleFrames_;
}

// Opening and closing happen with the lock released, so soundWaiting() never
// waits for the device. A sound that comes while the stream closes is seen
// as soon as the close is done, and the stream opens again for it.
void StreamKeeper::run() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (open_) {
            wake_.wait_for(lock, lookEvery_, [this] { return ending_ || releaseWanted_; });
            if (ending_) break;
            // A sound that came with a wanted release is kept: the stream
            // opens again for it once it is closed.
            const bool release = releaseWanted_ || (!soundCame_ && idleLongEnough());
            if (!releaseWanted_) soundCame_ = false;
            releaseWanted_ = false;
            if (!release) continue;
            lock.unlock();
            stream_.stopStream();
            lock.lock();
            open_ = false;
        } else {
            wake_.wait(lock, [this] { return ending_ || (soundCame_ && !failed_); });
            if (ending_) break;
            soundCame_ = false;
            releaseWanted_ = false;  // asked while released: nothing more to release
            lock.unlock();
            const bool opened = stream_.startStream();
            lock.lock();
            open_ = opened;
            failed_ = !opened;
            if (opened) ++openings_;
        }
    }
}
