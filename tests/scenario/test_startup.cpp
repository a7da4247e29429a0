// The game right after start: what the player sees and what is running.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/state.h"
#include "platform/system/program_file.h"
#include "tests/support/game_harness.h"

// The marker label stays hidden until a settlement with a win.
TEST(Startup, ShowsAHundredCoinsNoBetsAndNoWin) {
    GameHarness game;
    EXPECT_EQ(game.text(标签_游戏币总数), "100");
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    for (const Slot& s : kSlots) EXPECT_EQ(game.text(s.betLabel), "00");
    EXPECT_FALSE(game.visible(标签_中奖));
}

TEST(Startup, ShowsTheMultipliersFromLeftToRight) {
    GameHarness game;
    // These are the same multiples as the soak ledger's kMultiple, in slot order 1 to 9.
    const char* expected[] = {"×50", "×30", "×20", "×15", "×10", "×8", "×5", "×3", "×2"};
    for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(game.utf8(slot(n).multiplierLabel), expected[n - 1]) << "slot " << n;
}

// A lit tile is a hidden one, so only position 2 is hidden. The tail is 0 and the catch-up
// countdown is 5 before any run, and the ring holds kRingTable in order.
TEST(Startup, LightsTheTileAtPositionTwoOnly) {
    GameHarness game;
    EXPECT_EQ(game.state().headPosition, 2);
    EXPECT_EQ(game.state().tailPosition, 0);
    EXPECT_EQ(game.state().catchUpCountdown, 5);
    for (int p = 1; p <= kRingSize; ++p) {
        EXPECT_EQ(game.visible(kRingTable[p - 1]), p != 2) << "position " << p;
        EXPECT_EQ(game.state().ringTiles[p - 1], kRingTable[p - 1]);
    }
}

TEST(Startup, RunsNoTimer) {
    GameHarness game;
    // Each timer's period must be zero, and the window's timer queue must have nothing due.
    for (ControlRef timer : {时钟1, 时钟2, 时钟3, 时钟4}) EXPECT_EQ(game.period(timer), 0);
    EXPECT_FALSE(game.window().timers().nextDue().has_value());
}

TEST(Startup, SeedsFromTheClockAndKeepsNineBetsAndSixteenTiles) {
    GameHarness game;
    // The random state starts equal to the platform's boot milliseconds.
    EXPECT_EQ(game.state().randomState, game.platform.bootMilliseconds);
    EXPECT_EQ(game.state().bets.size(), 9u);
    EXPECT_EQ(game.state().ringTiles.size(), 16u);
}

TEST(Startup, OpensTheTitledWindowWithTheFixedClientArea) {
    GameHarness game;
    EXPECT_EQ(game.platform.windowSettings().titleUtf8, "Lumeko大转盘1.0");
    // These are the wide layout's client size, 839 × 681, the width also checked after turning the
    // phone.
    EXPECT_EQ(game.platform.windowSettings().clientWidth, 839);
    EXPECT_EQ(game.platform.windowSettings().clientHeight, 681);
    EXPECT_TRUE(game.platform.isShown());
    EXPECT_FALSE(game.platform.windowSettings().icons.empty());
}

TEST(ProgramLife, MakesTheProgramsFolderTheCurrentFolder) {
    GameHarness game;
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), programFile().parent_path()))
        << std::filesystem::current_path() << " is not the folder of " << programFile();
}

// Escape ends run with 0 and one cleanup, which empties the bets. A later finish must not clean up
// a second time.
TEST(ProgramLife, CleansUpOnceAfterTheWindowCloses) {
    HeadlessPlatform platform;
    Program program(platform);
    platform.post({InputEvent::Type::Escape, 0, 0});
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.cleanupRuns(), 1);
    EXPECT_TRUE(program.state().bets.empty());
    program.finish();
    EXPECT_EQ(program.cleanupRuns(), 1);
}

// When the window cannot be built, run returns -1, skips cleanup and shows exactly one message
// box.
TEST(ProgramLife, EndsWithMinusOneAndNoCleanUpWhenTheWindowCannotBeBuilt) {
    HeadlessPlatform platform({.audio = true, .windowFails = true});
    Program program(platform);
    EXPECT_EQ(program.run(), -1);
    EXPECT_EQ(program.cleanupRuns(), 0);
    ASSERT_EQ(platform.messages().size(), 1u);
}
