// The machine's clocks on Windows: the performance counter for timers,
// GetTickCount for the seed, and a high-resolution waitable timer for
// sleeping (where Windows has none, before Windows 10 1803, an ordinary
// waitable timer with the system's timer period set to one millisecond).
#include "platform/system/steady_clock.h"

#include <windows.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which MinGW's headers do not name yet.
constexpr DWORD kHighResolutionTimer = 0x00000002;

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using TimerPtr = std::unique_ptr<void, HandleCloser>;

std::int64_t counterFrequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);  // never fails since Windows XP
        return f.QuadPart;
    }();
    return frequency;
}

// Without a high-resolution timer, an ordinary one wakes on the system's
// timer tick (15.6 ms unless asked otherwise): the program asks for 1 ms for
// as long as it runs, once.
void askForMillisecondTicks() {
    static const bool asked = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)asked;
}

TimerPtr makeTimer() {
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (!timer) {
        askForMillisecondTicks();
        timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    return TimerPtr(timer);
}

// One wait of at most the time left; false when the timer cannot be used.
bool waitOnTimer(HANDLE timer, std::chrono::nanoseconds left) {
    LARGE_INTEGER due{};
    due.QuadPart = -((left.count() + 99) / 100);  // relative, in units of 100 ns
    return SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) &&
           WaitForSingleObject(timer, INFINITE) == WAIT_OBJECT_0;
}

}  // namespace

std::chrono::nanoseconds SteadyClock::now() const {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    const std::int64_t frequency = counterFrequency();
    // Whole seconds and the rest apart, so that the product cannot overflow.
    return std::chrono::seconds(count.QuadPart / frequency) +
           std::chrono::nanoseconds((count.QuadPart % frequency) * 1'000'000'000 / frequency);
}

std::uint32_t SteadyClock::millisecondsSinceBoot() { return GetTickCount(); }

void sleepUntil(std::chrono::nanoseconds monotonic) {
    // One timer per thread that sleeps, made at its first sleep.
    thread_local const TimerPtr timer = makeTimer();
    const SteadyClock clock;
    for (auto left = monotonic - clock.now(); left > 0ns; left = monotonic - clock.now()) {
        if (timer && waitOnTimer(timer.get(), left)) continue;
        askForMillisecondTicks();
        Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
}
