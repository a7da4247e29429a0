/*
 * Keeps the generator in GameState.randomState: seedRandom sets it, drawRandom advances it, and
 * randomInt maps one draw onto a range.
 */
#include "game/random.h"

#include <algorithm>
#include <utility>

void seedRandom(GameState& state, std::optional<std::uint32_t> seed, std::uint32_t clockMilliseconds) {
    if (seed) {
        state.randomState = *seed;
        return;
    }
    auto accumulator = static_cast<std::uint32_t>(state.seedAccumulator);
    std::uint32_t seeded = clockMilliseconds + accumulator;  // modulo 2^32
    state.randomState = seeded;
    state.seedAccumulator = static_cast<std::int32_t>(accumulator + (seeded % 256) + 100);
}

int drawRandom(GameState& state) {
    // The multiply and add wrap modulo 2^32 as unsigned arithmetic, and the draw keeps bits 16 to
    // 30.
    state.randomState = state.randomState * 214013u + 2531011u;
    return static_cast<int>((state.randomState >> 16) & 0x7FFF);
}

int randomInt(GameState& state, std::optional<int> lo, std::optional<int> hi) {
    int low = std::max(lo.value_or(0), 0);
    int high = std::max(hi.value_or(2147483647), 0);
    if (low > high) std::swap(low, high);
    if (low == high) return low;
    long long range = std::min<long long>(static_cast<long long>(high) - low, 2147483646);
    // For randomInt(48, 64) the range is 16, so the draw modulo 17 (0..16) is added to 48. The
    // clamp keeps range + 1 within int.
    return static_cast<int>(low + drawRandom(state) % (range + 1));
}
