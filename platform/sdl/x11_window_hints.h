// What the window manager is told about the program's windows on X11:
// which frame decorations and functions they have, and which window is a
// dialog. SDL has no call for these, so they go to the X server directly.
// On any other video driver these calls do nothing.
#pragma once

struct SDL_Window;

enum class WindowRole { Main, Dialog };

// A caption with the title and the close box only (no minimise or maximise
// box), a frame that moves but does not resize; a dialog is also marked as
// one, so that the window manager keeps it above its owner. Call before the
// window is first shown.
void setWindowManagerHints(SDL_Window* window, WindowRole role);
