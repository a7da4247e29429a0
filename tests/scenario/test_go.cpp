// GO's four meanings: collect, gift, repeat the last bets, spin.
#include <gtest/gtest.h>

#include "game/spin.h"
#include "game/state.h"
#include "tests/support/game_harness.h"

TEST(Go, CollectsAPendingWinBeforeAnythingElse) {
    GameHarness game;
    // Two coins on figure 1 bring the total from 100 to 98.
    game.click(slot(1).plus, 2);
    game.setText(标签_赢得的游戏币, "15");
    game.click(图形按钮_go);
    // A pending win is collected before any bet is looked at; payout runs on 时钟3.
    EXPECT_EQ(game.state().payoutRemaining, 15);
    EXPECT_EQ(game.period(时钟3), 50);
    EXPECT_EQ(game.period(时钟1), 0) << "no spin while a win is pending";
    // 15 coins at 50 ms each: 98 + 15 = 113.
    game.advance(15 * 50);
    EXPECT_EQ(game.text(标签_游戏币总数), "113");
    EXPECT_EQ(game.text(标签1), "02") << "the bets stay on their labels";
    game.click(图形按钮_go);
    // 时钟1 running at 300 ms means the spin has started.
    EXPECT_EQ(game.period(时钟1), 300) << "the next GO spins with them";
}

TEST(Go, GivesAHundredCoinsToAPlayerWithNothing) {
    GameHarness game;
    // Remembered bets do not stop the gift, because the gift is checked first when the total is 0.
    game.state().bets = {1, 2, 3, 0, 0, 0, 0, 0, 0};
    game.setText(标签_游戏币总数, "0");
    game.answerBox();
    game.click(图形按钮_go);
    ASSERT_EQ(game.platform.messages().size(), 1u);
    EXPECT_EQ(game.platform.messages()[0].title, "信息：");
    EXPECT_EQ(game.platform.messages()[0].text, kGiftMessage);
    EXPECT_EQ(game.text(标签_游戏币总数), "100");
    game.setText(标签_游戏币总数, "0");
    game.answerBox();
    game.click(图形按钮_go);
    EXPECT_EQ(game.text(标签_游戏币总数), "100") << "the gift has no limit";
    EXPECT_EQ(game.platform.messages().size(), 2u);
}

TEST(Go, RepeatsTheLastBetsOrSaysWhyItCannot) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> remembered;
        const char* total;
        const char* message;     // null: the bets are restored
        const char* totalAfter;
    };
    // Repeating needs the remembered sum covered by the total: 5 + 3 = 8 against 7 is refused, 4 +
    // 3 = 7 leaves 0, and 1 + … + 9 = 45 leaves 100 - 45 = 55.
    const Case cases[] = {
        {"nothing remembered", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "50", kNothingToRepeatMessage, "50"},
        {"one coin short", {5, 0, 0, 0, 0, 0, 0, 0, 3}, "7", kNotEnoughCoinsMessage, "7"},
        {"every last coin", {4, 0, 0, 0, 0, 0, 0, 0, 3}, "7", nullptr, "0"},
        {"plenty", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "100", nullptr, "55"},
    };
    for (const Case& c : cases) {
        GameHarness game;
        game.state().bets = c.remembered;
        game.setText(标签_游戏币总数, c.total);
        // A box is answered only in the cases that expect one.
        if (c.message) game.answerBox();
        game.click(图形按钮_go);
        EXPECT_EQ(game.utf8(标签_游戏币总数), c.totalAfter) << c.name;
        EXPECT_EQ(game.period(时钟1), 0) << c.name << ": restoring never spins";
        if (c.message) {
            ASSERT_EQ(game.platform.messages().size(), 1u) << c.name;
            EXPECT_EQ(game.platform.messages()[0].text, c.message) << c.name;
            // After a refusal every bet label still shows "00".
            for (const Slot& s : kSlots) EXPECT_EQ(game.text(s.betLabel), "00") << c.name;
        } else {
            EXPECT_TRUE(game.platform.messages().empty()) << c.name;
            for (int n = 1; n <= kSlotCount; ++n) {
                EXPECT_EQ(game.amount(slot(n).betLabel), c.remembered[n - 1]) << c.name << " slot " << n;
                // Restored bets keep the two-figure form, such as "01".
                EXPECT_EQ(game.text(slot(n).betLabel).size(), 2u);
            }
        }
    }
}

TEST(Go, SpinsWhenABetIsPlaced) {
    GameHarness game;
    // One coin on figure 7 (total 99) lets GO spin instead of repeating.
    game.click(slot(7).plus);
    game.click(图形按钮_go);
    EXPECT_TRUE(readBool(game.controls(), 图形按钮_go, prop::kDisabled));
    // The spin plans 48 to 64 steps and starts the catch-up countdown at 5.
    EXPECT_GE(game.state().plannedSteps, 48);
    EXPECT_LE(game.state().plannedSteps, 64);
    EXPECT_EQ(game.state().catchUpCountdown, 5);
    EXPECT_EQ(game.period(时钟1), 300);
    EXPECT_EQ(game.text(标签_游戏币总数), "99") << "the stake was taken when it was placed";
}
