// The whole-number scale the program's window is drawn at: what the player
// forces (--scale, LUMEKO_SCALE), else what the desktop says (GDK_SCALE, or
// its resolution: 144 dpi and more is a scaled desktop), else 1.
#pragma once

#include <optional>
#include <string_view>

struct SDL_Window;

constexpr int kLargestScale = 4;

// A scale as the player writes it: a whole number from 1 to kLargestScale.
std::optional<int> parseScale(std::string_view text);

// forced: the command line's scale, 0 when not given. An unreadable
// LUMEKO_SCALE is said on the standard error and left aside.
int chooseScale(int forced, SDL_Window* window);

// The desktop's resolution in dots per inch, 0 when it says none: on X11 the
// Xft.dpi resource (RESOURCE_MANAGER of the root window), on Windows the
// system's setting. Each desktop has its own implementation file.
int desktopDpi(SDL_Window* window);
