// The desktop's resolution in dots per inch, which tells whether it is a
// scaled desktop: on X11 the Xft.dpi resource that the desktop loaded into
// the root window (desktop_dpi_x11.cpp), on Windows the system's setting
// (desktop_dpi_windows.cpp).
#pragma once

struct SDL_Window;

// 0 when the desktop says none.
int desktopDpi(SDL_Window* window);
