// The payout of a win and the blink of the winning figure.
#include <gtest/gtest.h>

#include "game/settlement.h"
#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

// A win of 2 coins pending: one coin on the chick, the light on a chick tile.
void winTwo(GameHarness& game) {
    // One coin on slot 9 (multiple 2), then a stop on position 4, which shows slot 9's figure: 1 ×
    // 2 = 2 pending. The ASSERT leaves only this helper, not the calling test.
    game.click(slot(9).plus);
    settle(game.program.game(), 4);
    ASSERT_EQ(game.text(标签_赢得的游戏币), "2");
}

// Only sounds flagged as coins count; the blink's step sounds are not.
std::size_t coinSounds(const GameHarness& game) {
    return std::count_if(game.sounds.begin(), game.sounds.end(), [](auto& s) { return s.coin; });
}

}  // namespace

// The bet took the total from 100 to 99. Each 50 ms one coin moves from the pending win to the
// total, so two coins take 100 ms and leave 101.
TEST(Payout, CountsTheWinIntoTheTotalCoinByCoin) {
    GameHarness game;
    winTwo(game);
    game.click(图形按钮_go);
    game.advance(50);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "1");
    EXPECT_EQ(game.text(标签_游戏币总数), "100");
    game.advance(50);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_EQ(game.text(标签_游戏币总数), "101");
    EXPECT_EQ(coinSounds(game), 2u);
    EXPECT_EQ(game.period(时钟3), 0);
    EXPECT_EQ(game.period(时钟4), 0);
    EXPECT_TRUE(game.visible(图形按钮09));
    EXPECT_FALSE(game.visible(标签_中奖));
    game.advance(1000);
    EXPECT_EQ(game.text(标签_游戏币总数), "101") << "nothing more is paid";
}

TEST(Payout, LeavesTheFigureShownWhicheverHalfOfTheBlinkItEndsIn) {
    // At 150 ms the blink is in its hidden half, at 0 in its shown half; both must end with the
    // tile shown.
    for (long long wait : {0, 150}) {
        GameHarness game;
        winTwo(game);
        game.advance(wait);
        game.click(图形按钮_go);
        game.advance(100);
        EXPECT_TRUE(game.visible(图形按钮09)) << "waited " << wait;
    }
}

TEST(Payout, BlinksWithTheStepSoundUntilCollected) {
    GameHarness game;
    winTwo(game);
    std::size_t before = game.sounds.size();
    game.advance(3000);
    // 3000 ms / 150 ms = 20 step sounds, and no payout starts without GO.
    EXPECT_EQ(game.sounds.size() - before, 20u) << "a step sound every 150 ms";
    EXPECT_EQ(game.text(标签_赢得的游戏币), "2");
}

// Two coins on slot 1 at ×50 give 100. At 1020 ms, 20 coins are paid, leaving 80. The 21st falls
// due at 1050 ms, only 30 ms after the second GO. 98 left after the bet + 100 = 198.
TEST(Payout, GoAgainDuringThePayoutKeepsItsRhythm) {
    GameHarness game;
    game.click(slot(1).plus, 2);
    settle(game.program.game(), 3);  // 2 x 50
    game.click(图形按钮_go);
    game.advance(1020);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "80");
    game.click(图形按钮_go);
    EXPECT_EQ(game.state().payoutRemaining, 80);
    game.advance(30);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "79") << "the next coin comes on the old rhythm";
    game.advance(79 * 50);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_EQ(game.text(标签_游戏币总数), "198");
    EXPECT_EQ(coinSounds(game), 100u);
}

// The first GO collects the win instead of spinning, so timer 1 stays off and the new bet stays on
// its label. The second GO starts the run at 300 ms.
TEST(Payout, BetsPlacedWhileAWinIsPendingWaitForTheNextSpin) {
    GameHarness game;
    winTwo(game);
    game.click(slot(3).plus, 4);
    game.click(图形按钮_go);
    EXPECT_EQ(game.period(时钟1), 0);
    game.advance(100);
    EXPECT_EQ(game.text(标签3), "04");
    game.click(图形按钮_go);
    EXPECT_EQ(game.period(时钟1), 300);
}
