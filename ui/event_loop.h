// The event loop: one queue of events, delivered one at a time, each
// handler to its end.
//
// Read run() top to bottom: take the input the platform has and the timers
// that are due, deliver the next event, repaint what changed once nothing is
// waiting, then sleep until the next timer is due or input arrives. It never
// spins.
//
// runModal() is the same loop nested inside a handler, for a message box:
// the main window's timers and repaints go on, all input goes to the box,
// and the main window's controls take none until the box closes.
//
// Keys: Esc closes the window that takes input (the box, or the main window
// and so the game); Enter closes a box. Otherwise Enter and the other keys
// press the main window's button bound to them (Window::bindKey), and under
// a box they do nothing. Mute is no control's: it goes to onMute, box or no
// box.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <variant>

#include <optional>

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
    // Shows the box over the main window and delivers events until it is
    // closed (its button, Enter or Esc). A request to close the main window
    // that comes meanwhile is kept, and closes it as soon as the box is gone.
    void runModal(Window& box);

    // While a timer's handler runs: the moment its event was due. A handler
    // that runs a little late (the machine was busy) still acts for that
    // moment: its sound starts on the timer's beat.
    std::optional<std::chrono::nanoseconds> timerMoment() const { return timerMoment_; }

    // Called after every timer event with the timer's control index and the
    // time it was due; for measurements.
    std::function<void(int control, std::chrono::nanoseconds due)> onTimerDelivered;
    // Called when the player asks to mute or bring the sound back.
    std::function<void()> onMute;
    // Called when the screen changed (ScreenChanged), over a box too; the
    // program fits the window to it. Buttons let go of the mouse first.
    std::function<void()> onScreenChanged;
    bool inModal() const { return modalDepth_ > 0; }

private:
    using Event = std::variant<InputEvent, TimerQueue::DueEvent>;

    // The window that takes input now, with its pointer.
    struct InputTarget {
        Window& window;
        PointerInput& pointer;
    };

    // The loop itself: deliver, repaint when nothing waits, then wait.
    void runUntil(const std::function<bool()>& done, InputTarget target);
    void gather();
    void deliverNext(InputTarget target);
    void deliverInput(const InputEvent& input, InputTarget target);
    void pressKey(char key, bool shift);
    void deliverTimer(const TimerQueue::DueEvent& due);
    void followCursor(const PointerInput& pointer);
    void repaint();
    std::chrono::nanoseconds timeUntilNextTimer() const;

    std::optional<std::chrono::nanoseconds> timerMoment_;
    Platform& platform_;       // not owned
    Window& window_;           // not owned
    Compositor& compositor_;   // not owned
    PointerInput pointer_;
    std::deque<Event> queue_;
    std::vector<TimerQueue::DueEvent> dueScratch_;
    Cursor cursor_ = Cursor::Arrow;
    bool closeRequested_ = false;  // while a box is up
    int modalDepth_ = 0;
};
