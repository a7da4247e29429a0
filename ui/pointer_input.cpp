#include "ui/pointer_input.h"

int PointerInput::buttonAt(int x, int y) const {
    int index = window_.controlAt(x, y);
    if (index < 0) return -1;
    const Control& c = window_.controls()[index];
    return c.kind == ControlKind::PicBtn && !c.disabled ? index : -1;
}

void PointerInput::setState(int index, ButtonState state) {
    Control& c = window_.controls()[index];
    if (c.disabled || c.state == state) return;  // a disabled button keeps its state
    c.state = state;
    window_.invalidateControl(index);
}

void PointerInput::track(int x, int y) {
    int over = buttonAt(x, y);
    if (captured_ >= 0) {
        setState(captured_, over == captured_ ? ButtonState::Pressed : ButtonState::Normal);
    } else {
        if (hovered_ >= 0 && hovered_ != over) setState(hovered_, ButtonState::Normal);
        if (over >= 0) setState(over, leftDown_ ? ButtonState::Pressed : ButtonState::Hover);
    }
    hovered_ = over;
    cursor_ = over >= 0 ? window_.controls()[over].pointer : Cursor::Arrow;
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
            setState(captured_, ButtonState::Pressed);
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
        setState(held, ButtonState::Normal);
        hovered_ = over;
        cursor_ = over >= 0 ? window_.controls()[over].pointer : Cursor::Arrow;
        if (over == held && !window_.controls()[held].disabled) return held;
        if (over >= 0) setState(over, ButtonState::Hover);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
