// Settlement: when the light has stopped, find which figure the tile shows
// by comparing its picture with the nine slot pictures, pay the bet on that
// figure times its multiple into the pending win, mark and start blinking
// the winning slot, clear the bets and give GO back to the player.
#pragma once

#include "game/game.h"

void settle(Game& game, int position);  // position 1..16 on the ring
