// The start-up handler of the main window: runs in its created event, before
// the window is shown.
#pragma once

#include "game/game.h"

// Seeds the random numbers from the clock, fills the ring table and lights
// the tile at ring position 2: the light starts at rest there.
void windowCreated(Game& game);
