// The whole-number scale the program's window is drawn at: what the player
// forces (--scale, LUMEKO_SCALE), else what the desktop says (GDK_SCALE, or
// its resolution: 144 dpi and more is a scaled desktop), else 1.
#pragma once

#include <optional>
#include <string_view>

struct SDL_Window;

#include "platform/platform.h"  // kLargestScale

// A scale as the player writes it: a whole number from 1 to kLargestScale.
std::optional<int> parseScale(std::string_view text);

// forced: the command line's scale, 0 when not given. An unreadable
// LUMEKO_SCALE is said on the standard error and left aside.
int chooseScale(int forced, SDL_Window* window);
