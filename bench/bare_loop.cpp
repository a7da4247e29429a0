/*
 * A worker thread started by the constructor takes the moments sleepTo queues under mutex_, sleeps
 * to each plus shift_, and records in wakes_ how late it woke; stop sets stopping_, wakes it and
 * joins it.
 */
#include "bench/bare_loop.h"

#include "platform/system/steady_clock.h"

// thread_ is declared last, so shift_ and the queue exist before run() starts.
BareLoop::BareLoop(std::chrono::nanoseconds shift) : shift_(shift), thread_([this] { run(); }) {}

BareLoop::~BareLoop() { stop(); }

void BareLoop::sleepTo(int timer, int round, std::chrono::nanoseconds due) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({timer, round, due, {}});
    }
    handedOver_.notify_one();
}

void BareLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    handedOver_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BareLoop::run() {
    const SteadyClock clock;
    for (;;) {
        Wake next;
        {
            std::unique_lock lock(mutex_);
            handedOver_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            // An empty queue gets past the wait only with stopping_ set, so any moments still
            // queued at stop are slept to first.
            if (pending_.empty()) return;
            next = pending_.front();
            pending_.pop_front();
        }
        // The sleep happens outside the lock, so sleepTo can queue more moments meanwhile.
        sleepUntil(next.due + shift_);
        next.late = clock.now() - (next.due + shift_);
        wakes_.push_back(next);
    }
}
