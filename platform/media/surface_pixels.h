// Moves pixels between SDL surfaces and the program's 0xAARRGGBB images:
// decoded pictures and rendered texts come in as surfaces, icons go out as
// surfaces.
#pragma once

#include <optional>

#include "graphics/geometry.h"

struct SDL_Surface;

// A copy of the surface's pixels in 0xAARRGGBB; nothing when SDL cannot
// convert the surface's format.
std::optional<Image> imageFromSurface(SDL_Surface* surface);

// A new ARGB8888 surface holding a copy of the image; null on failure. The
// caller owns it (SDL_FreeSurface).
SDL_Surface* surfaceFromImage(const Image& image);
