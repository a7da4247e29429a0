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
#include <stdexcept>
#include <string>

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

inline std::size_t ClockStepper::advance(std::chrono::nanoseconds span) {
    const auto until = platform_.clock().now() + span;
    program_.loop().runUntilIdle();
    for (;;) {
        const auto next = program_.window().timers().nextDue();
        if (!next || *next > until) break;
        toNextTimer();
    }
    return moveTo(until);
}

inline bool ClockStepper::toNextTimer(std::chrono::nanoseconds late) {
    const auto next = program_.window().timers().nextDue();
    if (!next) return false;
    const auto now = platform_.clock().now();
    if (*next <= now) {
        throw std::logic_error("a timer due at " + std::to_string(next->count()) + " ns is still waiting at " +
                               std::to_string(now.count()) + " ns, after every due event ran");
    }
    const std::size_t delivered = moveTo(*next + late);
    if (onMoment) onMoment(delivered);
    return true;
}

inline std::size_t ClockStepper::moveTo(std::chrono::nanoseconds time) {
    const auto span = time - platform_.clock().now();
    if (onMove && span.count() > 0) onMove(span);
    platform_.virtualClock().set(time);
    return program_.loop().runUntilIdle();
}
