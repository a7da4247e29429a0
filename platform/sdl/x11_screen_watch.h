// The screen changing size under a running game (a monitor unplugged, a
// resolution changed). SDL keeps the screen's size from its start on X11, so
// the program asks the X server itself: the root window is the screen, and
// it says when it is resized. Off X11 nothing is watched, and the screen is
// as SDL says (Windows moves windows onto the screen by itself).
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

// The whole screen as it is now, or nothing where SDL's own figure holds.
std::optional<SDL_Rect> screenAsItIsNow(SDL_Window* window);
