/*
 * Moves the headless platform's virtual clock only forward, stopping at each moment a program
 * timer is due and running the program's loop to idle there, so timer events run at their exact
 * due times and in order.
 */
#include "tests/support/clock_stepper.h"

#include <stdexcept>
#include <string>

std::size_t ClockStepper::advance(std::chrono::nanoseconds span) {
    const auto until = platform_.clock().now() + span;
    program_.loop().runUntilIdle();
    for (;;) {
        const auto next = program_.window().timers().nextDue();
        if (!next || *next > until) break;
        toNextTimer();
    }
    return moveTo(until);
}

bool ClockStepper::toNextTimer(std::chrono::nanoseconds late) {
    const auto next = program_.window().timers().nextDue();
    if (!next) return false;
    const auto now = platform_.clock().now();
    // A due time not after now means the loop left a due timer unrun; stepping on would stand
    // still or go back.
    if (*next <= now) {
        throw std::logic_error("a timer due at " + std::to_string(next->count()) + " ns is still waiting at " +
                               std::to_string(now.count()) + " ns, after every due event ran");
    }
    const std::size_t delivered = moveTo(*next + late);
    if (onMoment) onMoment(delivered);
    return true;
}

std::size_t ClockStepper::moveTo(std::chrono::nanoseconds time) {
    const auto span = time - platform_.clock().now();
    if (onMove && span.count() > 0) onMove(span);
    platform_.virtualClock().set(time);
    return program_.loop().runUntilIdle();
}
