// The machine's monotonic clock for a headless platform: waiting really
// sleeps (to the deadline, through signals), so the event loop is measured
// on the clock and with the wake-ups it has on a desktop.
#pragma once

#include "platform/headless/headless_clock.h"
#include "platform/system/steady_clock.h"

class SleepingClock : public HeadlessClock {
public:
    std::chrono::nanoseconds now() const override { return clock_.now(); }
    void waitUntil(std::chrono::nanoseconds moment) override { sleepUntil(moment); }

private:
    SteadyClock clock_;
};
