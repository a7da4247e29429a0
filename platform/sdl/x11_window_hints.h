// What the window manager is told about the program's window on X11: which
// frame decorations and functions it has, and the window icon at all its
// sizes. SDL has no call for these, so they go to the X server directly. On
// any other video driver these calls do nothing.
#pragma once

#include <vector>

#include "platform/geometry.h"

struct SDL_Window;

// A caption with the title and the close box only (no minimise or maximise
// box), a frame that moves but does not resize, an ordinary top-level window
// with a taskbar button. Call before the window is first shown.
void setWindowManagerHints(SDL_Window* window);

// Every size of the window icon in one _NET_WM_ICON, so that a taskbar or a
// window switcher takes the size it draws instead of scaling the one image
// SDL gives it. Of several images of one size the first is taken. Call after
// the window has its surface, like the hints.
void setWindowIcons(SDL_Window* window, const std::vector<Image>& icons);
