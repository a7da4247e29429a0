/*
 * Reads LUMEKO_TEST_COINS as a decimal number from 0 to 99999999; unset, empty, trailing
 * characters or out-of-range give nullopt.
 */
#include "app/test_settings.h"

#include <cstdlib>

std::optional<int> testStartingCoins() {
    const char* coins = std::getenv("LUMEKO_TEST_COINS");
    if (!coins || !*coins) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(coins, &end, 10);
    if (*end != '\0' || value < 0 || value > 99999999) return std::nullopt;
    return static_cast<int>(value);
}
