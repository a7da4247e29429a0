// On Windows SDL reads the screen's size afresh at every call and tells of
// screens added or taken away itself: nothing more to watch.
#include <optional>

#include "platform/desktop/screen_watch.h"

void watchScreenSize(SDL_Window*) {}

bool isScreenResize(const SDL_Event&) { return false; }

std::optional<SDL_Rect> screenAsItIsNow(SDL_Window*) { return std::nullopt; }
