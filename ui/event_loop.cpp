#include "ui/event_loop.h"

#include <algorithm>
#include <utility>

using namespace std::chrono;

EventLoop::EventLoop(Platform& platform, Window& window, Compositor& compositor)
    : platform_(platform), window_(window), compositor_(compositor), pointer_(window) {}

void EventLoop::run() {
    runUntil([this] { return window_.isClosed(); }, {window_, pointer_});
}

void EventLoop::runUntil(const std::function<bool()>& done, InputTarget target) {
    while (!done()) {
        gather();
        if (!queue_.empty()) {
            deliverNext(target);
            continue;
        }
        repaint();
        platform_.waitForEvent(timeUntilNextTimer());
    }
}

std::size_t EventLoop::runUntilIdle() {
    std::size_t count = 0;
    for (;;) {
        gather();
        if (queue_.empty() || window_.isClosed()) break;
        deliverNext({window_, pointer_});
        ++count;
    }
    repaint();
    return count;
}

void EventLoop::runModal(Window& box) {
    PointerInput boxPointer(box);
    // The main window's buttons let go of the mouse, as when it leaves them.
    pointer_.release();
    followCursor(pointer_);
    ++modalDepth_;
    box.show();
    compositor_.pushLayer(box);
    // The box's layer goes when its loop ends, also when a failure ends the
    // loop: nothing may draw the box after.
    struct LayerGone {
        EventLoop& loop;
        ~LayerGone() {
            loop.compositor_.popLayer();
            --loop.modalDepth_;
        }
    };
    {
        const LayerGone gone{*this};
        // A main window closed under the box (nothing the game does) takes the
        // box with it, so that the loop can never outlive what it serves.
        runUntil([&] { return box.isClosed() || window_.isClosed(); }, {box, boxPointer});
    }
    followCursor(pointer_);
    if (modalDepth_ == 0 && closeRequested_) {
        closeRequested_ = false;
        window_.close();
    }
}

void EventLoop::gather() {
    while (auto input = platform_.pollEvent()) queue_.emplace_back(*input);
    dueScratch_.clear();
    window_.timers().takeDue(platform_.clock().now(), dueScratch_);
    for (const auto& due : dueScratch_) queue_.emplace_back(due);
}

void EventLoop::deliverNext(InputTarget target) {
    Event next = queue_.front();
    queue_.pop_front();
    if (const auto* input = std::get_if<InputEvent>(&next)) {
        deliverInput(*input, target);
    } else {
        deliverTimer(std::get<TimerQueue::DueEvent>(next));
    }
}

void EventLoop::deliverInput(const InputEvent& input, InputTarget target) {
    if (window_.isClosed()) return;
    using Type = InputEvent::Type;
    const bool modal = &target.window != &window_;
    if (input.type == Type::Terminate) {
        // A box under way goes with the main window (runModal's loop ends).
        window_.close();
        return;
    }
    if (input.type == Type::Close) {
        // The main window closes; over a box, once the box is gone.
        if (modal) closeRequested_ = true;
        else window_.close();
        return;
    }
    if (input.type == Type::ScreenChanged) {
        target.pointer.release();
        followCursor(target.pointer);
        if (onScreenChanged) onScreenChanged();
        return;
    }
    if (input.type == Type::Mute) {
        if (onMute) onMute();
        return;
    }
    if (input.type == Type::Escape || (modal && input.type == Type::Enter)) {
        target.window.close();
        return;
    }
    if (input.type == Type::Enter || input.type == Type::Key) {
        // Under a box no key reaches the main window's controls.
        if (!modal) pressKey(input.type == Type::Enter ? '\r' : input.key, input.shift);
        return;
    }
    std::optional<int> clicked = target.pointer.handle(input);
    followCursor(target.pointer);
    if (!clicked) return;
    const Control& c = target.window.controls()[*clicked];
    if (c.event == EventKind::Clicked && c.handler) {
        auto handler = c.handler;  // the handler may not outlive a rebinding
        handler();
    }
}

// A key presses its button as a click would: the same handler, and nothing
// from a button that is disabled or cannot be seen.
void EventLoop::pressKey(char key, bool shift) {
    const int index = window_.buttonForKey(key, shift);
    if (index < 0) return;
    const Control& c = window_.controls()[index];
    if (c.disabled || !window_.isVisible(index) || c.event != EventKind::Clicked || !c.handler) return;
    auto handler = c.handler;
    handler();
}

void EventLoop::followCursor(const PointerInput& pointer) {
    if (pointer.cursor() == cursor_) return;
    cursor_ = pointer.cursor();
    platform_.setCursor(cursor_);
}

void EventLoop::deliverTimer(const TimerQueue::DueEvent& due) {
    TimerQueue& timers = window_.timers();
    if (timers.isCurrent(due)) {
        int control = window_.timerControl(due.timer);
        const Control& c = window_.controls()[control];
        if (c.handler) {
            auto handler = c.handler;
            auto outer = timers.beginHandling(due);
            const auto outerMoment = std::exchange(timerMoment_, due.due);
            handler();
            timerMoment_ = outerMoment;
            timers.endHandling(outer);
        }
        if (onTimerDelivered) onTimerDelivered(control, due.due);
    }
    timers.finish(due);
}

void EventLoop::repaint() {
    if (!window_.isShown()) return;
    compositor_.animate(platform_.clock().now());
    std::vector<Rect> areas = compositor_.paint();
    if (!areas.empty()) platform_.present(compositor_.framebuffer(), areas);
}

// The next timer or the next frame of what moves, whichever comes first.
nanoseconds EventLoop::timeUntilNextTimer() const {
    auto next = window_.timers().nextDue();
    if (const auto frame = compositor_.nextFrameDue(); frame && (!next || *frame < *next)) next = frame;
    if (!next) return nanoseconds(-1);
    return std::max(nanoseconds(0), *next - platform_.clock().now());
}
