#include "ui/event_loop.h"

#include <algorithm>

using namespace std::chrono;

EventLoop::EventLoop(Platform& platform, Window& window, Compositor& compositor)
    : platform_(platform), window_(window), compositor_(compositor), pointer_(window) {}

void EventLoop::run() {
    while (!window_.isClosed()) {
        gather(true);
        if (!queue_.empty()) {
            Event next = queue_.front();
            queue_.pop_front();
            deliver(next);
            continue;
        }
        repaint();
        platform_.waitForEvent(timeUntilNextTimer());
    }
}

std::size_t EventLoop::runUntilIdle() {
    std::size_t count = 0;
    for (;;) {
        gather(true);
        if (queue_.empty() || window_.isClosed()) break;
        Event next = queue_.front();
        queue_.pop_front();
        deliver(next);
        ++count;
    }
    repaint();
    return count;
}

nanoseconds EventLoop::modalRound() {
    gather(false);
    // Input that came before the box stays queued for after it; timer
    // events are delivered inside the box.
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (auto* due = std::get_if<TimerQueue::DueEvent>(&*it)) {
            TimerQueue::DueEvent event = *due;
            it = queue_.erase(it);
            deliverTimer(event);
            it = queue_.begin();
        } else {
            ++it;
        }
    }
    repaint();
    return timeUntilNextTimer();
}

void EventLoop::gather(bool withInput) {
    if (withInput) {
        while (auto input = platform_.pollEvent()) queue_.emplace_back(*input);
    }
    dueScratch_.clear();
    window_.timers().takeDue(platform_.clock().now(), dueScratch_);
    for (const auto& due : dueScratch_) queue_.emplace_back(due);
}

void EventLoop::deliver(const Event& event) {
    ++delivered_;
    if (const auto* input = std::get_if<InputEvent>(&event)) {
        deliverInput(*input);
    } else {
        deliverTimer(std::get<TimerQueue::DueEvent>(event));
    }
}

void EventLoop::deliverInput(const InputEvent& input) {
    if (window_.isClosed()) return;
    if (input.type == InputEvent::Type::Escape || input.type == InputEvent::Type::Close) {
        window_.close();
        return;
    }
    std::optional<int> clicked = pointer_.handle(input);
    if (pointer_.cursor() != cursor_) {
        cursor_ = pointer_.cursor();
        platform_.setCursor(cursor_);
    }
    if (!clicked) return;
    const Control& c = window_.controls()[*clicked];
    if (c.event == EventKind::Clicked && c.handler) {
        auto handler = c.handler;  // the handler may not outlive a rebinding
        handler();
    }
}

void EventLoop::deliverTimer(const TimerQueue::DueEvent& due) {
    TimerQueue& timers = window_.timers();
    if (timers.isCurrent(due)) {
        int control = window_.timerControl(due.timer);
        const Control& c = window_.controls()[control];
        if (c.handler) {
            auto handler = c.handler;
            auto outer = timers.beginHandling(due);
            handler();
            timers.endHandling(outer);
        }
        if (onTimerDelivered) onTimerDelivered(control, due.due);
    }
    timers.finish(due);
}

void EventLoop::repaint() {
    if (!window_.isShown()) return;
    std::vector<Rect> areas = compositor_.paint();
    if (!areas.empty()) platform_.present(compositor_.framebuffer(), areas);
}

nanoseconds EventLoop::timeUntilNextTimer() const {
    auto next = window_.timers().nextDue();
    if (!next) return nanoseconds(-1);
    return std::max(nanoseconds(0), *next - platform_.clock().now());
}
