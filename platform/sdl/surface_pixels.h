// Moves pixels between SDL surfaces and the program's 0xAARRGGBB images:
// decoded pictures and rendered texts come in as surfaces, the framebuffer
// goes out to a window's surface.
#pragma once

#include <span>

#include <optional>

#include "platform/geometry.h"

struct SDL_Surface;
struct SDL_Window;

// A copy of the surface's pixels in 0xAARRGGBB; nothing when SDL cannot
// convert the surface's format.
std::optional<Image> imageFromSurface(SDL_Surface* surface);

// A new ARGB8888 surface holding a copy of the image; null on failure. The
// caller owns it (SDL_FreeSurface).
SDL_Surface* surfaceFromImage(const Image& image);

// Copies the area of the image inside rect to the same place on the window's
// surface and shows it. The image is the window's whole client area. False
// when SDL fails (SDL_GetError tells why).
bool presentToWindow(SDL_Window* window, const Image& image, const Rect& rect);
// The same for several areas at once, shown on the screen together.
bool presentToWindow(SDL_Window* window, const Image& image, std::span<const Rect> rects);
