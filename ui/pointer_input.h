// How picture buttons follow the mouse: hover, pressed, the hold of the
// mouse from press to release, and the click on a release over the button.
// Also picks the pointer shape for the control under the mouse.
#pragma once

#include <optional>

#include "platform/platform.h"
#include "ui/window.h"

class PointerInput {
public:
    explicit PointerInput(Window& window) : window_(window) {}

    // Follows one mouse event; returns the control clicked, if any.
    std::optional<int> handle(const InputEvent& event);
    Cursor cursor() const { return cursor_; }
    int captured() const { return captured_; }

private:
    int buttonAt(int x, int y) const;  // an enabled picture button, or -1
    void setState(int index, ButtonState state);
    void track(int x, int y);

    Window& window_;       // not owned
    int hovered_ = -1;     // the button the pointer is over
    int captured_ = -1;    // the button that holds the mouse until release
    bool leftDown_ = false;
    Cursor cursor_ = Cursor::Arrow;
};
