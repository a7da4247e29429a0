// The event loop: one queue of events, delivered one at a time, each
// handler to its end.
//
// Read run() top to bottom: take the input the platform has and the timers
// that are due, deliver the next event, repaint what changed once nothing is
// waiting, then sleep until the next timer is due or input arrives. It never
// spins.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <variant>

#include "platform/platform.h"
#include "ui/compositor.h"
#include "ui/pointer_input.h"
#include "ui/timer_queue.h"
#include "ui/window.h"

class EventLoop {
public:
    EventLoop(Platform& platform, Window& window, Compositor& compositor);

    // Delivers events until the window is closed.
    void run();
    // Delivers every event waiting or due at the clock's present time, then
    // repaints; returns how many events it delivered. For tests that move a
    // virtual clock.
    std::size_t runUntilIdle();
    // One round inside a modal message box: due timers and repaints only.
    // Returns how long the box may wait before the next round.
    std::chrono::nanoseconds modalRound();

    std::uint64_t delivered() const { return delivered_; }
    // Called after every timer event with the timer's control index and the
    // time it was due; for measurements.
    std::function<void(int control, std::chrono::nanoseconds due)> onTimerDelivered;

private:
    using Event = std::variant<InputEvent, TimerQueue::DueEvent>;

    void gather(bool withInput);
    void deliver(const Event& event);
    void deliverInput(const InputEvent& input);
    void deliverTimer(const TimerQueue::DueEvent& due);
    void repaint();
    std::chrono::nanoseconds timeUntilNextTimer() const;

    Platform& platform_;       // not owned
    Window& window_;           // not owned
    Compositor& compositor_;   // not owned
    PointerInput pointer_;
    std::deque<Event> queue_;
    std::vector<TimerQueue::DueEvent> dueScratch_;
    Cursor cursor_ = Cursor::Arrow;
    std::uint64_t delivered_ = 0;
};
