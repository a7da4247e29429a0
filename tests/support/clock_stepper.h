// Steps the virtual clock through every moment a timer is due, so that each
// timer event runs at the very millisecond it is due and in order, and the
// caller can look at the game between two moments. A five-second spin runs
// in microseconds and to the exact millisecond.
//
// The stepper never moves the clock back. A timer that is still due after
// the loop ran everything due is a fault of the loop, and throws.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "app/program.h"
#include "platform/headless/headless_platform.h"

class ClockStepper {
public:
    // Both must outlive the stepper; the program's window and loop are looked
    // up at each call, so the stepper may be made before the program starts.
    ClockStepper(HeadlessPlatform& platform, Program& program) : platform_(platform), program_(program) {}

    // Called with each span the clock is about to move on by: the audio
    // device plays on meanwhile, for one.
    std::function<void(std::chrono::nanoseconds span)> onMove;
    // Called after the events due at one timer moment ran, with their count.
    std::function<void(std::size_t delivered)> onMoment;

    // Runs what is waiting now, then moves the clock on by span, stopping at
    // every moment a timer is due on the way. Returns how many events ran at
    // the end of the span that were no timer's: none, unless a handler or an
    // onMoment hook posted input meanwhile.
    std::size_t advance(std::chrono::nanoseconds span);
    // Moves the clock to the next moment a timer is due, late by `late`, and
    // runs what is due then. False when no timer is running.
    bool toNextTimer(std::chrono::nanoseconds late = {});

private:
    std::size_t moveTo(std::chrono::nanoseconds time);

    HeadlessPlatform& platform_;  // not owned
    Program& program_;            // not owned
};
