// Settlement on chosen ring positions: what is paid, marked and cleared.
#include <gtest/gtest.h>

#include "game/settlement.h"
#include "game/state.h"
#include "tests/support/game_harness.h"

namespace {

// Writes the labels directly, without clicks, so the total is not charged; settlement pays on what
// the labels say.
void placeBets(GameHarness& game, const std::vector<std::pair<int, const char*>>& bets) {
    for (auto [n, text] : bets) game.setText(slot(n).betLabel, text);
}

}  // namespace

// With one coin on every slot, the win is the multiple of the figure at that position. For
// example, position 3 shows slot 1, so it pays 50.
TEST(Settlement, PaysTheBetOnTheTilesFigureTimesItsMultiple) {
    struct Case {
        int position;
        int slot;
    };
    // Every position of the ring, with one coin on every slot.
    const Case cases[] = {{1, 5}, {2, 8}, {3, 1}, {4, 9}, {5, 3}, {6, 8}, {7, 6}, {8, 9},
                          {9, 4}, {10, 7}, {11, 9}, {12, 8}, {13, 2}, {14, 9}, {15, 7}, {16, 6}};
    for (const Case& c : cases) {
        GameHarness game;
        for (int n = 1; n <= kSlotCount; ++n) game.setText(slot(n).betLabel, "01");
        settle(game.program.game(), c.position);
        EXPECT_EQ(game.amount(标签_赢得的游戏币), slot(c.slot).multiple) << "position " << c.position;
        EXPECT_EQ(game.state().blinkTarget, slot(c.slot).button) << "position " << c.position;
        EXPECT_EQ(game.state().markAnchor, slot(c.slot).betLabel) << "position " << c.position;
    }
}

TEST(Settlement, MarksTheWinningBetAndStartsTheBlink) {
    GameHarness game;
    placeBets(game, {{5, "03"}, {1, "02"}});
    // GO is disabled first so the test can see settlement enable it again.
    writeBool(game.controls(), 图形按钮_go, prop::kDisabled, true);
    settle(game.program.game(), 1);  // position 1 shows slot 5's figure
    // Three coins on slot 5 at ×10 = 30. The marker copies the bet's text "03" and takes slot 5's
    // label's left and top.
    EXPECT_EQ(game.text(标签_赢得的游戏币), "30");
    EXPECT_EQ(game.text(标签_中奖), "03");
    EXPECT_TRUE(game.visible(标签_中奖));
    EXPECT_EQ(readInt(game.controls(), 标签_中奖, prop::kLeft), readInt(game.controls(), 标签5, prop::kLeft));
    EXPECT_EQ(readInt(game.controls(), 标签_中奖, prop::kTop), readInt(game.controls(), 标签5, prop::kTop));
    EXPECT_EQ(game.period(时钟4), 150);
    for (const Slot& s : kSlots) EXPECT_EQ(game.text(s.betLabel), "00");
    EXPECT_FALSE(readBool(game.controls(), 图形按钮_go, prop::kDisabled));
    // With a 150 ms period, the tile is hidden after one period and shown again after the next.
    game.advance(150);
    EXPECT_FALSE(game.visible(图形按钮05));
    game.advance(150);
    EXPECT_TRUE(game.visible(图形按钮05));
}

TEST(Settlement, AStopWithoutABetOnItsFigureWinsNothing) {
    GameHarness game;
    placeBets(game, {{1, "10"}});
    writeBool(game.controls(), 图形按钮_go, prop::kDisabled, true);
    // Even without a win, the bet labels are cleared and GO is enabled.
    settle(game.program.game(), 4);  // the chick, slot 9, carries no bet
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
    EXPECT_FALSE(game.visible(标签_中奖));
    EXPECT_EQ(game.period(时钟4), 0);
    EXPECT_EQ(game.text(标签1), "00");
    EXPECT_FALSE(readBool(game.controls(), 图形按钮_go, prop::kDisabled));
}

TEST(Settlement, ATileWithAStrangePictureWinsNothing) {
    GameHarness game;
    for (int n = 1; n <= kSlotCount; ++n) game.setText(slot(n).betLabel, "01");
    // kRingTable[2] is position 3, slot 1's tile. A picture that matches no figure makes that stop
    // pay nothing, even though every slot carries a bet.
    game.controls().writeProperty(kRingTable[2], prop::kNormalPicture, ByteString{1, 2, 3});
    settle(game.program.game(), 3);
    EXPECT_EQ(game.text(标签_赢得的游戏币), "0");
}

TEST(Settlement, ClearsTheLabelsButRemembersTheBets) {
    GameHarness game;
    game.click(slot(2).plus, 2);
    // Position 13 shows slot 2: 2 × 30 = 60. The label is cleared, but the state keeps the bet at
    // zero-based index 1.
    settle(game.program.game(), 13);
    EXPECT_EQ(game.text(标签2), "00");
    EXPECT_EQ(game.text(标签_赢得的游戏币), "60");
    EXPECT_EQ(game.state().bets[1], 2);
}
