// Betting: a plus and a minus button under each of the nine slots move one
// coin at a time between the coin total and the slot's bet, 0 to 99 coins.
// Every accepted change is remembered in bets, so that GO can repeat the
// last game's bets. Betting is open at all times, also while the light runs.
#pragma once

#include "game/game.h"

void raiseBet(Game& game, int slot);  // the plus button of slot 1..9
void lowerBet(Game& game, int slot);  // the minus button of slot 1..9

// A bet as its label shows it: exactly two digits, "00" to "99".
Text twoDigitForm(const Text& number);
