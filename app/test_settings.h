// Settings that only tests give the program, through its environment (on a
// page, the environment the page hands the program before it starts). A
// player never needs them; the manual lists them under ENVIRONMENT.
#pragma once

#include <optional>

// LUMEKO_TEST_COINS: a coin total to start with, for tests that look at
// large totals; a number from 0 to 99,999,999, or nothing (100 coins).
std::optional<int> testStartingCoins();
