// Windows wakes SDL's event wait with a message posted to the window, which
// is dropped quietly when the window is gone, and tells a program whose
// window is destroyed through SDL's own events: nothing to handle here.
#include "platform/desktop/display_errors.h"

void handleDisplayErrors() {}

bool isWindowDestroyed(const SDL_Event&, SDL_Window*) { return false; }
