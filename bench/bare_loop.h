// The reference the event loop is measured against: a thread that does
// nothing but sleep with clock_nanosleep(TIMER_ABSTIME) to given moments and
// note how late it woke. What it sees late is the machine's own wake-up
// latency (timer slack, scheduling, other load), not the program's.
//
// It may sleep to each moment shifted by a fixed amount: with the other core
// busy there is one free core, and a bare loop waking at the very same
// instant as the event loop competes with it for that core, so that one of
// the two is made late by the other rather than by the machine.
//
// Moments are handed over as the game reaches them; each batch must start
// after everything handed over before has been slept to, which the rounds of
// the timer benchmark guarantee (a batch is given when the previous phase
// is over).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class BareLoop {
public:
    struct Wake {
        int timer;                      // 1..4: the game timer whose tick it mirrors
        int round;
        std::chrono::nanoseconds due;   // monotonic, before the shift
        std::chrono::nanoseconds late;  // woke this long after due + shift
    };

    explicit BareLoop(std::chrono::nanoseconds shift = {});
    ~BareLoop();  // waits for the moments handed over, then stops

    void sleepTo(int timer, int round, std::chrono::nanoseconds due);
    // The wakes so far; call after the thread has stopped (stop()).
    const std::vector<Wake>& wakes() const { return wakes_; }
    void stop();

private:
    void run();

    const std::chrono::nanoseconds shift_;
    std::mutex mutex_;
    std::condition_variable handedOver_;
    std::deque<Wake> pending_;   // guarded by mutex_
    bool stopping_ = false;      // guarded by mutex_
    std::vector<Wake> wakes_;    // the thread's own until it stops
    std::thread thread_;
};
