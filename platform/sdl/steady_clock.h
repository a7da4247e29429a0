// The machine's clocks as the program reads them: the monotonic clock that
// timers run on, and the milliseconds since boot that seed the game's random
// numbers. No SDL here; it sits with the desktop platform that hands it out.
#pragma once

#include <cstdint>

#include "platform/platform.h"

class SteadyClock : public Clock {
public:
    std::chrono::nanoseconds now() const override;  // CLOCK_MONOTONIC

    // Milliseconds since the system started, suspended time included
    // (CLOCK_BOOTTIME), cut to 32 bits.
    static std::uint32_t millisecondsSinceBoot();
};
