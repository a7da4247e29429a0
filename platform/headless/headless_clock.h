// The clock a headless platform runs on, and how it waits for a moment of
// that clock: a virtual clock jumps there at once (tests), a sleeping clock
// sleeps until then on the machine's monotonic clock (benchmarks).
#pragma once

#include <chrono>

#include "platform/platform.h"

class HeadlessClock : public Clock {
public:
    // Returns once the clock has reached the moment (at once if it has).
    virtual void waitUntil(std::chrono::nanoseconds moment) = 0;
};
