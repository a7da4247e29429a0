/*
 * Keeps each timer's period, next due time, generation and waiting flag in a vector indexed by
 * add's result. The loop asks nextDue when to wake, takeDue for the events due, isCurrent before
 * each handler and finish after it. beginHandling and endHandling bracket a handler so that a
 * period it writes keeps its rhythm.
 */
#include "ui/timer_queue.h"

#include <algorithm>

using namespace std::chrono;

int TimerQueue::add() {
    timers_.push_back({});
    return static_cast<int>(timers_.size()) - 1;
}

void TimerQueue::setPeriod(int timer, int milliseconds, Time now) {
    Timer& t = timers_[timer];
    int value = std::max(milliseconds, 0);
    if (value == t.period) return;
    t.period = value;
    ++t.generation;  // an event still waiting from before belongs to no one now
    t.waiting = false;
    const Time step = duration_cast<Time>(std::chrono::milliseconds(value));
    // An event due at 1000 ms is handled at 1030 ms and sets period 100: the start is 1000, so the
    // next event is due at 1100. Handled at 1150 instead, 1100 is already past, so the start is
    // now and the next is due at 1250.
    if (value > 0) t.due = rhythmStart(timer, now, step) + step;
}

TimerQueue::Time TimerQueue::rhythmStart(int timer, Time now, Time period) const {
    if (handling_ && handling_->timer == timer && handling_->due + period > now) return handling_->due;
    return now;
}

std::optional<TimerQueue::DueEvent> TimerQueue::beginHandling(const DueEvent& event) {
    std::optional<DueEvent> outer = handling_;
    handling_ = event;
    return outer;
}

std::optional<TimerQueue::Time> TimerQueue::nextDue() const {
    std::optional<Time> next;
    for (const Timer& t : timers_) {
        // Yields nothing when no running timer is free to raise an event.
        if (t.period > 0 && !t.waiting && (!next || t.due < *next)) next = t.due;
    }
    return next;
}

void TimerQueue::takeDue(Time now, std::vector<DueEvent>& out) {
    std::size_t first = out.size();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.period <= 0 || t.waiting || t.due > now) continue;
        out.push_back({static_cast<int>(i), t.generation, t.due});
        t.waiting = true;
        // Keep the rhythm, but skip the steps already missed.
        Time step = duration_cast<Time>(std::chrono::milliseconds(t.period));
        // With period 100, due 1000 and now 1350, missed is 3 and the next due is 1400. The event
        // raised still carries its due of 1000.
        auto missed = (now - t.due) / step;
        t.due += step * (missed + 1);
    }
    // Only the events appended by this call are sorted, and equal due times keep timer order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const DueEvent& a, const DueEvent& b) { return a.due < b.due; });
}

bool TimerQueue::isCurrent(const DueEvent& event) const {
    const Timer& t = timers_[event.timer];
    // A timer that was stopped and then restarted has a new generation, so its old events fail
    // here.
    return t.generation == event.generation && t.period > 0;
}

void TimerQueue::finish(const DueEvent& event) {
    Timer& t = timers_[event.timer];
    // A finish from an older generation leaves a restarted timer's waiting flag alone.
    if (t.generation == event.generation) t.waiting = false;
}

void TimerQueue::stopAll() {
    for (Timer& t : timers_) {
        t.period = 0;
        // The generation is bumped so that every event still queued fails isCurrent.
        ++t.generation;
        t.waiting = false;
    }
}
