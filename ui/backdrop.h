// The backdrop of a modal box: the game beneath it dimmed by a dark layer,
// still seen through it, and a soft shadow under the box's panel, so that
// the box owns the moment. Sizes are in the framebuffer's pixels; the scale
// is the drawing scale, which the shadow's reach follows.
#pragma once

#include <cstdint>

#include "graphics/geometry.h"

// How much black lies over the game beneath a box, in percent.
constexpr int kDimPercent = 42;

// Lays black at `percent` over an area of the frame.
void dimArea(Image& frame, const Rect& area, int percent);

// Darkens, within clip, the soft shadow of a panel with rounded corners of
// `radius`, cast a little downwards.
void castShadow(Image& frame, const Rect& panel, int radius, const Rect& clip, int scale);
