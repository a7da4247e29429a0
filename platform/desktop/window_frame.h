// The frame of the program's window and its icon at all its sizes, which
// SDL has no call for: on X11 they are told to the window manager through
// the X server (window_frame_x11.cpp), on Windows they are set on the
// window itself (window_frame_windows.cpp). On a video driver the desktop
// does not know (Wayland) these calls do nothing.
#pragma once

#include <vector>

#include "graphics/geometry.h"

struct SDL_Window;

// A caption with the title and the close box only (no minimise or maximise
// box), a frame that moves but does not resize, an ordinary top-level window
// with a taskbar button. Call before the window is first shown.
void setWindowManagerHints(SDL_Window* window);

// Every size of the window icon (on X11 the given images in one
// _NET_WM_ICON; on Windows the program file's own icon), so that a taskbar
// or a window switcher takes the size it draws instead of scaling the one
// image SDL gives it. Of several images of one size the first is
// taken. Call after the window has its surface, like the hints.
void setWindowIcons(SDL_Window* window, const std::vector<Image>& icons);
