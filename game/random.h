// The game's random numbers: a linear congruential generator, seeded from
// the milliseconds since the system started.
#pragma once

#include <cstdint>
#include <optional>

#include "game/state.h"

// With a seed, the generator takes it. Without (the game's call), it takes
// the clock's milliseconds plus the seed accumulator, so two seedings in the
// same millisecond still differ.
void seedRandom(GameState& state, std::optional<std::uint32_t> seed, std::uint32_t clockMilliseconds);

// One draw: 0..32767.
int drawRandom(GameState& state);

// A random integer between lo and hi inclusive (either order); an omitted
// lo is 0, an omitted hi 2147483647, and a negative bound counts as 0. Equal
// bounds give that bound without drawing.
int randomInt(GameState& state, std::optional<int> lo, std::optional<int> hi);
