// The timers of a window: each runs while its period is positive and is due
// at fixed steps of its period from the moment it was started.
//
// A due timer raises one periodic event and is then due again at the first
// step of its rhythm after the moment it was taken, so a late timer is
// delivered once, never in a burst. While its event waits to be handled no
// second one is raised.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class TimerQueue {
public:
    using Time = std::chrono::nanoseconds;

    struct DueEvent {
        int timer;                 // index given to add()
        std::uint64_t generation;  // which start of the timer raised it
        Time due;                  // when it was due
    };

    int add();                                      // a stopped timer
    // The period rules: negative counts as 0; the same value changes
    // nothing; another value stops the timer and, when positive, starts it
    // afresh with its first event one period after now. A timer's own
    // handler writes at the moment its event was due (see beginHandling).
    void setPeriod(int timer, int milliseconds, Time now);
    int period(int timer) const { return timers_[timer].period; }

    std::optional<Time> nextDue() const;            // of the timers not waiting
    // Raises the events of the timers due at now, earliest first.
    void takeDue(Time now, std::vector<DueEvent>& out);
    // Whether the event still belongs to the running timer that raised it:
    // a timer stopped or restarted since then drops it.
    bool isCurrent(const DueEvent& event) const;
    // The event has been handled or dropped: the timer may raise the next.
    void finish(const DueEvent& event);
    // While the event's handler runs, a write of that timer's own period
    // counts from the moment the event was due, not from the later moment the
    // loop got round to it, so delivery delays do not pile up over a run of
    // ticks that each change the period. Never from so far back that the next
    // event would already be due: after a long stall the rhythm starts from
    // now, and late ticks never come in a burst. Returns the event handled
    // before, for endHandling (a handler may run inside another's message box).
    std::optional<DueEvent> beginHandling(const DueEvent& event);
    void endHandling(std::optional<DueEvent> outer) { handling_ = outer; }
    void stopAll();

private:
    struct Timer {
        int period = 0;
        Time due{};
        std::uint64_t generation = 0;
        bool waiting = false;      // an event of it is queued, unhandled
    };
    Time rhythmStart(int timer, Time now, Time period) const;

    std::vector<Timer> timers_;
    std::optional<DueEvent> handling_;  // the event whose handler runs now
};
