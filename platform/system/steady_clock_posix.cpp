/*
 * Reads the POSIX clocks, CLOCK_MONOTONIC for timers and CLOCK_BOOTTIME for the seed, and sleeps
 * until an absolute moment of the monotonic clock.
 */
#include "platform/system/steady_clock.h"

#include <time.h>

#include <cerrno>

namespace {

std::chrono::nanoseconds readClock(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

std::chrono::nanoseconds SteadyClock::now() const { return readClock(CLOCK_MONOTONIC); }

std::uint32_t SteadyClock::millisecondsSinceBoot() {
    auto sinceBoot = std::chrono::duration_cast<std::chrono::milliseconds>(readClock(CLOCK_BOOTTIME));
    // Going through 64 bits keeps only the low 32: after 4,294,967,296 ms of uptime the count
    // starts again at 0.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sinceBoot.count()));
}

void sleepUntil(std::chrono::nanoseconds monotonic) {
    using namespace std::chrono_literals;
    timespec until{static_cast<time_t>(monotonic / 1s), static_cast<long>((monotonic % 1s).count())};
    // The deadline is absolute, so a sleep cut short by a signal resumes toward the same moment
    // without drifting.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}
