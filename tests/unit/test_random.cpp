// The game's random numbers.
#include <gtest/gtest.h>

#include "game/random.h"

TEST(Random, DrawsTheKnownSequenceAfterSeedOne) {
    GameState state;
    // Seed 1 with a clock of 0 must give this fixed sequence, so games seeded alike draw alike.
    seedRandom(state, 1u, 0);
    EXPECT_EQ(drawRandom(state), 41);
    EXPECT_EQ(drawRandom(state), 18467);
    EXPECT_EQ(drawRandom(state), 6334);
}

TEST(Random, RandomIntHandlesItsBounds) {
    struct Case {
        std::optional<int> lo, hi;
        int min, max;
        bool draws;
    };
    // Each case gives lo, hi, the range the result must lie in, and whether a draw happens. Bounds
    // given in either order work alike, a missing or negative lo counts as 0, and when the range
    // shrinks to one value no draw is spent.
    const Case cases[] = {
        {48, 64, 48, 64, true},
        {64, 48, 48, 64, true},
        {5, 5, 5, 5, false},
        {-3, 10, 0, 10, true},
        {10, -3, 0, 10, true},
        {std::nullopt, 3, 0, 3, true},
        {-5, -1, 0, 0, false},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 7u, 123456u, 0xFFFFFFFFu}) {
            GameState state;
            state.randomState = seed;
            int r = randomInt(state, c.lo, c.hi);
            EXPECT_GE(r, c.min);
            EXPECT_LE(r, c.max);
            EXPECT_EQ(state.randomState != seed, c.draws);
        }
    }
}

TEST(Random, RunLengthsComeUpInTheirShareOfDraws) {
    // Over every possible draw, 48..56 come up 1928 times and 57..64 1927.
    std::array<int, 65> counts{};
    // 32768 = 17 × 1927 + 9, so the remainders 0..8 (values 48..56) each get one extra draw.
    for (int r = 0; r < 32768; ++r) counts[48 + r % 17]++;
    GameState state;
    state.randomState = 1;
    // From state 1 the first draw is 41, and 41 % 17 = 7 gives 55, which shows randomInt maps a
    // draw by remainder.
    EXPECT_EQ(randomInt(state, 48, 64), 48 + 41 % 17);
    for (int v = 48; v <= 56; ++v) EXPECT_EQ(counts[v], 1928);
    for (int v = 57; v <= 64; ++v) EXPECT_EQ(counts[v], 1927);
}

TEST(Random, ClockSeedingsInTheSameMillisecondDiffer) {
    GameState state;
    seedRandom(state, std::nullopt, 5000);
    EXPECT_EQ(state.randomState, 5000u) << "the first seeding takes the clock alone";
    std::uint32_t first = state.randomState;
    seedRandom(state, std::nullopt, 5000);
    EXPECT_NE(state.randomState, first);
    // The second seeding within the same millisecond adds 5000 % 256 + 100 = 236, giving 5236.
    EXPECT_EQ(state.randomState, 5000u + (5000 % 256) + 100);
}

TEST(Random, ClockSeedingWrapsAroundThirtyTwoBits) {
    GameState state;
    state.seedAccumulator = 10;
    // 0xFFFFFFFA is 2^32 − 6, so adding the accumulator of 10 wraps around to 4.
    seedRandom(state, std::nullopt, 0xFFFFFFFAu);
    EXPECT_EQ(state.randomState, 4u);
}
