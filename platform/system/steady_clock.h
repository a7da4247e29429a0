// The machine's clocks as the program reads them: the monotonic clock that
// timers run on, the milliseconds since boot that seed the game's random
// numbers, and sleeping until a moment of the monotonic clock. No SDL here:
// every platform on the real clock shares it. steady_clock_posix.cpp reads
// the POSIX clocks (Linux and the browser); steady_clock_windows.cpp is the
// Windows one.
#pragma once

#include <cstdint>

#include "platform/platform.h"

class SteadyClock : public Clock {
public:
    std::chrono::nanoseconds now() const override;  // CLOCK_MONOTONIC, QueryPerformanceCounter

    // Milliseconds since the system started, suspended time included
    // (CLOCK_BOOTTIME, GetTickCount), cut to 32 bits.
    static std::uint32_t millisecondsSinceBoot();
};

// Sleeps on the monotonic clock until the absolute moment, through signals.
void sleepUntil(std::chrono::nanoseconds monotonic);
