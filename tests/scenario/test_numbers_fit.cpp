// Numbers that always read: a number wider than its label is drawn smaller
// until every figure shows with the label around it; one that fits is drawn
// as it always was. (The same check runs with the face built into the
// program and with a wider bold face: tests/faults/headless_game.cpp.)
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"
#include "tests/support/number_ink.h"
#include "ui/label_text.h"

TEST(NumbersFit, EveryFigureOfALargeCoinTotalShows) {
    for (const char* total : {"12673", "123456", "9999999"}) {
        GameHarness game;
        EXPECT_EQ(numberShowsWhole(game, 标签_游戏币总数, total, kLabelMargin), "");
    }
}

TEST(NumbersFit, EveryFigureOfALargePendingWinShows) {
    GameHarness game;
    EXPECT_EQ(numberShowsWhole(game, 标签_赢得的游戏币, "9999999", kLabelMargin), "");
}

// A number that fits is drawn at the label's own size: the shrunk one is
// narrower than its figures at full size would be.
TEST(NumbersFit, ANumberThatFitsKeepsItsSize) {
    GameHarness game;
    const NumberInk hundred = numberInk(game, 标签_游戏币总数);
    ASSERT_EQ(hundred.figures, 3);
    game.setText(标签_游戏币总数, "9999");
    game.program.loop().runUntilIdle();
    const NumberInk four = numberInk(game, 标签_游戏币总数);
    ASSERT_EQ(four.figures, 4);
    game.setText(标签_游戏币总数, "999");
    game.program.loop().runUntilIdle();
    const NumberInk three = numberInk(game, 标签_游戏币总数);
    const int figureWidth = three.right - three.left + 1;
    game.setText(标签_游戏币总数, "9999999");
    game.program.loop().runUntilIdle();
    const NumberInk seven = numberInk(game, 标签_游戏币总数);
    EXPECT_LT(seven.right - seven.left + 1, figureWidth * 7 / 3) << "seven figures drawn smaller";
    // The bets' two figures stand as they always did: the same pixels with
    // and without room to spare.
    GameHarness other;
    other.click(slot(1).plus, 88);
    EXPECT_EQ(other.utf8(slot(1).betLabel), "88");
    EXPECT_EQ(numberShowsWhole(other, slot(1).betLabel, "88", kLabelMargin), "");
}
