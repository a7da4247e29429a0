/*
 * Reads the POSIX monotonic and boot-time clocks for SteadyClock.
 */
#include "platform/sdl/steady_clock.h"

#include <time.h>

namespace {

std::chrono::nanoseconds readClock(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    // Turns a timespec into nanoseconds; t starts zeroed, so a failed read yields zero.
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

std::chrono::nanoseconds SteadyClock::now() const { return readClock(CLOCK_MONOTONIC); }

std::uint32_t SteadyClock::millisecondsSinceBoot() {
    auto sinceBoot = std::chrono::duration_cast<std::chrono::milliseconds>(readClock(CLOCK_BOOTTIME));
    // Going through 64 bits keeps the low 32 bits, so the count wraps about every 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sinceBoot.count()));
}
