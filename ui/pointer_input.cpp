/*
 * Keeps one window's push-button states in step with the mouse. track sets hover or pressed for
 * the button under the pointer, a press captures that button, and a release over the captured
 * button is reported as a click. All state changes go through Window::setButtonState.
 */
#include "ui/pointer_input.h"

int PointerInput::buttonAt(int x, int y) const {
    int index = window_.controlAt(x, y);
    if (index < 0) return -1;
    const Control& c = window_.controls()[index];
    // Only the topmost control counts, so a label or box lying over a button hides it from the
    // pointer.
    return c.isPushButton() && !c.disabled ? index : -1;
}

Cursor PointerInput::cursorOver(int index) const {
    // A cursor only ever comes from an enabled push button; anywhere else the pointer is an arrow.
    return index >= 0 ? window_.controls()[index].cursor : Cursor::Arrow;
}

void PointerInput::track(int x, int y) {
    int over = buttonAt(x, y);
    // While a button is captured, only that one changes: it shows pressed with the pointer over it
    // and normal elsewhere.
    if (captured_ >= 0) {
        window_.setButtonState(captured_, over == captured_ ? ButtonState::Pressed : ButtonState::Normal);
    } else {
        if (hovered_ >= 0 && hovered_ != over) window_.setButtonState(hovered_, ButtonState::Normal);
        // With the mouse held but nothing captured, because the press began elsewhere, a button
        // the pointer moves onto shows pressed rather than hover.
        if (over >= 0) window_.setButtonState(over, leftDown_ ? ButtonState::Pressed : ButtonState::Hover);
    }
    hovered_ = over;
    cursor_ = cursorOver(over);
}

void PointerInput::release() {
    if (captured_ >= 0) window_.setButtonState(captured_, ButtonState::Normal);
    if (hovered_ >= 0) window_.setButtonState(hovered_, ButtonState::Normal);
    captured_ = hovered_ = -1;
    leftDown_ = false;
    cursor_ = Cursor::Arrow;
}

std::optional<int> PointerInput::handle(const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::MouseMove:
        track(event.x, event.y);
        return std::nullopt;
    case InputEvent::Type::MouseDown: {
        leftDown_ = true;
        track(event.x, event.y);
        if (hovered_ >= 0) {
            captured_ = hovered_;
            window_.setButtonState(captured_, ButtonState::Pressed);
        }
        return std::nullopt;
    }
    case InputEvent::Type::MouseUp: {
        leftDown_ = false;
        int held = captured_;
        captured_ = -1;
        int over = buttonAt(event.x, event.y);
        if (held < 0) {
            track(event.x, event.y);
            return std::nullopt;
        }
        window_.setButtonState(held, ButtonState::Normal);
        hovered_ = over;
        cursor_ = cursorOver(over);
        // A click needs the release to fall over the same button that was captured, with that
        // button still enabled. A release anywhere else only restores hover to the button now
        // under the pointer.
        if (over == held && !window_.controls()[held].disabled) return held;
        if (over >= 0) window_.setButtonState(over, ButtonState::Hover);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
