// The screen changing size under a running game (a monitor unplugged, a
// resolution changed). SDL keeps the screen's size from its start on X11, so
// there the program asks the X server itself: the root window is the screen,
// and it says when it is resized (screen_watch_x11.cpp). On Windows SDL
// reads the screen afresh and tells of screens added or taken away itself;
// what it does not tell is the window moving onto a monitor of another
// resolution, which Windows says in WM_DPICHANGED (screen_watch_windows.cpp).
#pragma once

#include <optional>

#include <SDL_rect.h>

struct SDL_Window;
union SDL_Event;

// Asks to be told when the window's screen is resized (as an SDL event that
// isScreenResize() recognises).
void watchScreenSize(SDL_Window* window);

// Whether the event says that the screen was resized.
bool isScreenResize(const SDL_Event& event);

// Whether the event says that the window is now on a screen of another
// resolution, so that its drawing scale is to be chosen again.
bool isResolutionChange(const SDL_Event& event);

// The whole screen as it is now, or nothing where SDL's own figure holds.
std::optional<SDL_Rect> screenAsItIsNow(SDL_Window* window);
