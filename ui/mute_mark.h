// The mark that shows the sound is muted: a small speaker struck through,
// on a dark rounded plate, drawn over the top-left corner of the main
// window, where the background shows and no control stands. It lies over
// the game and changes nothing of the game's own pixels while the sound
// plays.
#pragma once

#include "graphics/geometry.h"

// Where the mark stands, in the game's coordinates.
constexpr Rect kMuteMarkPlace{4, 4, 24, 20};

// The mark at a whole-number drawing scale: kMuteMarkPlace's size times
// scale, each pixel's alpha its coverage.
Image muteMark(int scale);
