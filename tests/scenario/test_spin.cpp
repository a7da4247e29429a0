// A spin from GO to settlement: the speed profile to the millisecond, the
// light's head and tail, and where it stops.
#include <gtest/gtest.h>

#include <optional>

#include "game/random.h"
#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

// The time from one step of the light to the next, after step k of a run of
// s steps: 20 ms faster after each of the first 14, 20 ms slower after each
// of the last 14.
long long periodAfterStep(int k, int s) {
    return 300 - 20LL * std::min(k, 14) + 20LL * std::max(0, k - (s - 15));
}

// A random state whose next draw of the run length gives s steps.
std::uint32_t stateGiving(int steps) {
    for (std::uint32_t seed = 1;; ++seed) {
        GameState probe;
        probe.randomState = seed;
        if (randomInt(probe, 48, 64) == steps) return seed;
    }
}

void betOneOnEverySlot(GameHarness& game) {
    for (const Slot& s : kSlots) game.click(s.plus);
}

std::vector<long long> stepTimesAfter(const GameHarness& game, std::size_t first) {
    std::vector<long long> times;
    for (std::size_t i = first; i < game.sounds.size(); ++i) times.push_back(game.sounds[i].atMs);
    return times;
}

}  // namespace

TEST(Spin, StepsFollowTheSpeedProfileAndStopWhereTheyShould) {
    for (int steps : {48, 49, 55, 63, 64}) {
        GameHarness game;
        betOneOnEverySlot(game);
        game.state().randomState = stateGiving(steps);
        int start = game.state().headPosition;
        std::size_t soundsBefore = game.sounds.size();
        long long go = game.nowMs();
        game.click(图形按钮_go);
        ASSERT_EQ(game.state().plannedSteps, steps);
        game.advance(6000);

        std::vector<long long> ticks = stepTimesAfter(game, soundsBefore);
        // Settlement starts the blink, whose ticks also ring; keep the run's.
        ticks.resize(std::min<std::size_t>(ticks.size(), steps));
        ASSERT_EQ(ticks.size(), static_cast<std::size_t>(steps));
        long long expected = go + 300;
        for (int k = 1; k <= steps; ++k) {
            EXPECT_EQ(ticks[k - 1], expected) << "step " << k << " of " << steps;
            if (k < steps) expected += periodAfterStep(k, steps);
        }
        EXPECT_EQ(ticks.back() - go, 4780 + 20 * (steps - 29)) << steps << " steps";
        EXPECT_EQ(game.state().headPosition, ((start - 1 + steps) % 16) + 1);
    }
}

TEST(Spin, ARunOfFortyEightOrSixtyFourStepsStopsWhereItStarted) {
    for (int steps : {48, 64}) {
        GameHarness game;
        betOneOnEverySlot(game);
        game.state().randomState = stateGiving(steps);
        game.click(图形按钮_go);
        game.advance(6000);
        EXPECT_EQ(game.state().headPosition, 2) << steps;
    }
}

TEST(Spin, SettlesFourCatchUpTicksAfterTheLastStep) {
    GameHarness game;
    betOneOnEverySlot(game);
    game.state().randomState = stateGiving(50);
    long long go = game.nowMs();
    game.click(图形按钮_go);
    long long lastStep = go + 4780 + 20 * (50 - 29);
    game.advance(lastStep - go + 199);
    EXPECT_EQ(game.period(时钟2), 50);
    EXPECT_EQ(game.text(标签1), "01") << "not settled yet";
    game.advance(1);
    EXPECT_EQ(game.period(时钟2), 0);
    EXPECT_EQ(game.text(标签1), "00") << "settled";
    EXPECT_FALSE(readBool(game.controls(), 图形按钮_go, prop::kDisabled));
}

// On a busy machine every tick comes a little after it was due; the steps
// that change the period must not carry that delay on, or the run grows
// longer with every late step.
TEST(Spin, KeepsItsLengthWhenEveryStepIsDeliveredLate) {
    for (int steps : {48, 64}) {
        GameHarness game;
        betOneOnEverySlot(game);
        game.state().randomState = stateGiving(steps);
        long long go = game.nowMs();
        std::size_t before = game.sounds.size();
        game.click(图形按钮_go);
        while (game.sounds.size() < before + steps) {
            ASSERT_TRUE(game.stepper.toNextTimer(std::chrono::milliseconds(3)));
        }
        EXPECT_EQ(game.sounds.back().atMs - go, 4780 + 20 * (steps - 29) + 3) << steps << " steps, each 3 ms late";
    }
}

TEST(Spin, ShowsFiveTilesLitWhileRunningAndOnlyTheHeadAfter) {
    GameHarness game;
    betOneOnEverySlot(game);
    game.state().randomState = stateGiving(56);
    game.click(图形按钮_go);
    game.advance(2000);
    auto hidden = [&] {
        std::vector<int> positions;
        for (int p = 1; p <= kRingSize; ++p) {
            if (!game.visible(kRingTable[p - 1])) positions.push_back(p);
        }
        return positions;
    };
    int head = game.state().headPosition;
    std::vector<int> lit = hidden();
    ASSERT_EQ(lit.size(), 5u);
    for (int back = 0; back < 5; ++back) {
        int p = (head - 1 - back + 16) % 16 + 1;
        EXPECT_NE(std::find(lit.begin(), lit.end(), p), lit.end()) << "position " << p;
    }
    game.advance(5000);
    EXPECT_EQ(hidden(), std::vector<int>{game.state().headPosition});
}

TEST(Spin, FirstRunShowsTheStartTileAgainWhenTheHeadReachesSeven) {
    GameHarness game;
    betOneOnEverySlot(game);
    game.state().randomState = stateGiving(60);
    game.click(图形按钮_go);
    while (game.state().headPosition != 6) ASSERT_TRUE(game.stepper.toNextTimer());
    EXPECT_FALSE(game.visible(kRingTable[1]));
    while (game.state().headPosition != 7) ASSERT_TRUE(game.stepper.toNextTimer());
    EXPECT_TRUE(game.visible(kRingTable[1]));
}

TEST(Spin, GoIsDeadWhileTheLightRuns) {
    GameHarness game;
    betOneOnEverySlot(game);
    game.click(图形按钮_go);
    EXPECT_TRUE(readBool(game.controls(), 图形按钮_go, prop::kDisabled));
    int planned = game.state().plannedSteps;
    std::uint32_t random = game.state().randomState;
    game.advance(1000);
    game.click(图形按钮_go);
    EXPECT_EQ(game.state().plannedSteps, planned);
    EXPECT_EQ(game.state().randomState, random);
}

TEST(Spin, BetsChangedDuringTheRunCountAsTheyStandAtTheStop) {
    GameHarness game;
    game.click(slot(9).plus);  // the chick: four tiles, so the start is on one
    game.state().randomState = stateGiving(48);  // stops at position 2: the dog, slot 8
    game.click(图形按钮_go);
    game.advance(1000);
    game.click(slot(8).plus, 3);
    game.click(slot(9).minus);
    EXPECT_EQ(game.text(标签_游戏币总数), "97");
    game.advance(6000);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "9");
}
