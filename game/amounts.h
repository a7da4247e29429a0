// The amounts of the game are the texts of their labels: read as numbers,
// computed as reals, written back as texts.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "text/numbers.h"

inline double readAmount(Game& game, ControlRef label) {
    return textToNumber(readText(game.controls, label));
}

inline void writeAmount(Game& game, ControlRef label, double value) {
    writeText(game.controls, label, numberToText(value));
}

// Whether a label reads exactly the given text.
inline bool labelReads(Game& game, ControlRef label, const char* text) {
    return compareText(readText(game.controls, label), text) == 0;
}

// A real becomes an integer by truncation toward zero; what lies beyond the
// 32-bit range (or is not a number) is held at the range's edge (or 0)
// instead of overflowing.
inline std::int32_t truncateToInt(double value) {
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(value);
}
