// What the game does when the display or its window goes away under it.
//
// On X11 (display_errors_x11.cpp) Xlib's default handlers end the program
// with 1 at any error of the X server and at a lost connection. Two kinds of
// error are not failures of the game, and are dropped:
// - a BadWindow or BadDrawable: a window that is gone, destroyed by another
//   program (xdotool windowclose, a session manager), or destroyed by the
//   game itself while SDL still wakes its event wait by sending it a
//   message over a second connection;
// every other error goes on to the handler that was there before.
// A window destroyed by another program ends the game as its close box does
// (isWindowDestroyed). A lost connection (the X server ended, the game's
// client killed with xkill) ends it with kExitDisplayLost and one line on the
// standard error: nothing can be drawn any more, and no handler may return.
//
// Install the handlers before SDL starts its video: SDL keeps the handler it
// finds and puts it back before it closes its connections, which is when a
// late BadWindow arrives. Windows has none of these errors
// (display_errors_windows.cpp).
#pragma once

struct SDL_Window;
union SDL_Event;

void handleDisplayErrors();

// Whether the event says that the window was destroyed by someone else.
bool isWindowDestroyed(const SDL_Event& event, SDL_Window* window);
