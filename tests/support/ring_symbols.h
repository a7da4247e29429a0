// The board as a player reads it: the figure each ring tile shows and what
// each figure pays. The tests keep these tables of their own, apart from the
// game's, so that a slip in the game's tables shows as a failure instead of
// being checked against itself.
#pragma once

#include <array>

#include "game/state.h"

// The slot (1..9) whose figure each ring position 1..16 shows, at index
// position - 1, clockwise from the top-left corner of the ring.
inline constexpr std::array<int, kRingSize> kRingSymbols{5, 8, 1, 9, 3, 8, 6, 9, 4, 7, 9, 8, 2, 9, 7, 6};

// What a bet on slot n pays, times the bet, at index n - 1.
inline constexpr std::array<int, kSlotCount> kSlotMultiples{50, 30, 20, 15, 10, 8, 5, 3, 2};
