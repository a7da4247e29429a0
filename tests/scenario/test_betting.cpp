// The eighteen bet buttons, clicked as a player clicks them.
#include <gtest/gtest.h>

#include "game/state.h"
#include "tests/support/game_harness.h"

// Each plus click moves one coin from the total of 100 to slot 1's bet, so five clicks leave 95
// coins, a bet shown as "05" and five sounds, one for each click.
TEST(Betting, FivePlusClicksMoveFiveCoinsToTheBet) {
    GameHarness game;
    game.click(slot(1).plus, 5);
    EXPECT_EQ(game.text(标签1), "05");
    EXPECT_EQ(game.text(标签_游戏币总数), "95");
    EXPECT_EQ(game.state().bets[0], 5);
    EXPECT_EQ(game.sounds.size(), 5u);
}

// The bet label is padded to two digits: nine clicks show "09" and the tenth "10". The minus
// clicks then count back down to "00", and since each one returns its coin the total ends at 100
// again.
TEST(Betting, KeepsTwoDigitsAcrossTen) {
    GameHarness game;
    game.click(slot(3).plus, 9);
    EXPECT_EQ(game.text(标签3), "09");
    game.click(slot(3).plus);
    EXPECT_EQ(game.text(标签3), "10");
    game.click(slot(3).minus);
    EXPECT_EQ(game.text(标签3), "09");
    game.click(slot(3).minus, 8);
    EXPECT_EQ(game.text(标签3), "01");
    game.click(slot(3).minus);
    EXPECT_EQ(game.text(标签3), "00");
    EXPECT_EQ(game.text(标签_游戏币总数), "100");
    EXPECT_EQ(game.state().bets[2], 0);
}

TEST(Betting, RefusesSilentlyAtTheLimits) {
    struct Case {
        const char* name;
        const char* total;
        const char* bet;
        bool plus;
        const char* totalAfter;
        const char* betAfter;
    };
    // Each case writes the total and slot 4's bet label straight into the labels and then clicks
    // once. Only the fourth case changes anything: a minus returns a coin even when the total is
    // 0, giving 0 → 1 and 07 → 06. A total of 0.5 is less than one coin, so plus refuses.
    const Case cases[] = {
        {"no coin left for plus", "0", "00", true, "0", "00"},
        {"bet already 99", "50", "99", true, "50", "99"},
        {"minus on 00", "50", "00", false, "50", "00"},
        {"minus returns a coin with none left", "0", "07", false, "1", "06"},
        {"a fraction of a coin is no coin", "0.5", "00", true, "0.5", "00"},
    };
    for (const Case& c : cases) {
        GameHarness game;
        game.setText(标签_游戏币总数, c.total);
        game.setText(标签4, c.bet);
        game.click(c.plus ? slot(4).plus : slot(4).minus);
        EXPECT_EQ(game.utf8(标签_游戏币总数), c.totalAfter) << c.name;
        EXPECT_EQ(game.utf8(标签4), c.betAfter) << c.name;
        // A refusal is silent, so a sound is expected only when the bet label changed.
        bool changed = std::string(c.betAfter) != c.bet;
        EXPECT_EQ(game.sounds.size(), changed ? 1u : 0u) << c.name;
    }
}

// Slot n gets n clicks, which bets 1+2+…+9 = 45 coins and leaves 55. One minus on each of the nine
// slots then returns 9 coins, giving 64, and drops every bet by one.
TEST(Betting, EveryPlusAndMinusButtonWorksItsOwnSlot) {
    GameHarness game;
    for (int n = 1; n <= kSlotCount; ++n) game.click(slot(n).plus, n);
    for (int n = 1; n <= kSlotCount; ++n) {
        EXPECT_EQ(game.amount(slot(n).betLabel), n) << "slot " << n;
        EXPECT_EQ(game.state().bets[n - 1], n);
    }
    EXPECT_EQ(game.text(标签_游戏币总数), "55");
    for (int n = 1; n <= kSlotCount; ++n) game.click(slot(n).minus);
    for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(game.state().bets[n - 1], n - 1) << "slot " << n;
    EXPECT_EQ(game.text(标签_游戏币总数), "64");
}

TEST(Betting, AfterSettlementRemembersTheOtherSlotsBets) {
    GameHarness game;
    game.click(slot(1).plus, 3);
    game.click(slot(2).plus, 4);
    // Settlement's reset of the labels is imitated by writing "00" into every bet label. The next
    // plus on slot 2 then counts from that label, giving 1, while the state keeps slot 1's bet of
    // 3.
    for (const Slot& s : kSlots) game.setText(s.betLabel, "00");  // as settlement leaves them
    game.click(slot(2).plus);
    EXPECT_EQ(game.state().bets[0], 3);
    EXPECT_EQ(game.state().bets[1], 1);
}
