// Payout and win blink: the winning slot's figure blinks, with the step
// sound at every change, until the win is collected; GO then counts the
// pending win into the coin total one coin a tick, with the coin sound.
#pragma once

#include "game/game.h"

void blinkTick(Game& game);    // periodic: 时钟4
void payoutTick(Game& game);   // periodic: 时钟3
