// How push buttons (picture buttons and the message box's button) follow the
// mouse: hover, pressed, the hold of the mouse from press to release, and the
// click on a release over the button. Also picks the pointer shape for the
// control under the mouse. One per window.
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
    // Lets go of the mouse as if it had left the window: no button stays
    // hovered or held. For a window that stops taking input.
    void release();

private:
    int buttonAt(int x, int y) const;  // an enabled push button, or -1
    void track(int x, int y);
    Cursor cursorOver(int index) const;

    Window& window_;       // not owned
    int hovered_ = -1;     // the button the pointer is over
    int captured_ = -1;    // the button that holds the mouse until release
    bool leftDown_ = false;
    Cursor cursor_ = Cursor::Arrow;
};
