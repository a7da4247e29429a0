// A clock that moves only when a test moves it, so that a five-second spin
// runs in microseconds and to the exact millisecond.
#pragma once

#include <chrono>

#include "platform/platform.h"

class VirtualClock : public Clock {
public:
    std::chrono::nanoseconds now() const override { return now_; }
    void set(std::chrono::nanoseconds time) { now_ = time; }
    void advanceBy(std::chrono::nanoseconds by) { now_ += by; }

private:
    std::chrono::nanoseconds now_{0};
};
