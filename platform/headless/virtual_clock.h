// A clock that moves only when a test moves it, so that a five-second spin
// runs in microseconds and to the exact millisecond. Waiting for a moment
// jumps to it.
#pragma once

#include <chrono>

#include "platform/headless/headless_clock.h"

class VirtualClock : public HeadlessClock {
public:
    std::chrono::nanoseconds now() const override { return now_; }
    void waitUntil(std::chrono::nanoseconds moment) override {
        if (moment > now_) now_ = moment;
    }
    void set(std::chrono::nanoseconds time) { now_ = time; }
    void advanceBy(std::chrono::nanoseconds by) { now_ += by; }

private:
    std::chrono::nanoseconds now_{0};
};
