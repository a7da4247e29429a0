// Many games of random clicks at random times: after every step the coin
// ledger balances and no amount is ever negative.
#include <gtest/gtest.h>

#include <random>

#include "game/state.h"
#include "tests/support/coin_ledger.h"

namespace {

// Every button, GO more often, and the plus buttons of the figures that
// pay back least more often still, so that the player goes broke now and
// then and meets the gift too.
std::vector<ControlRef> allButtons() {
    std::vector<ControlRef> buttons{图形按钮_go, 图形按钮_go, 图形按钮_go, 图形按钮_go};
    for (const Slot& s : kSlots) {
        buttons.push_back(s.plus);
        buttons.push_back(s.minus);
    }
    for (int n : {7, 8, 9, 9, 9}) buttons.push_back(slot(n).plus);
    return buttons;
}

}  // namespace

TEST(Ledger, BalancesAfterEveryStepOfManyRandomGames) {
    const unsigned seed = 20261212;
    std::mt19937 random(seed);
    GameHarness game;
    CoinLedger ledger(game);
    const auto buttons = allButtons();
    for (int step = 0; step < 20000 && (ledger.settlements() < 200 || ledger.gifts() < 3); ++step) {
        int action = std::uniform_int_distribution<>(0, 9)(random);
        if (action < 6) {
            game.click(buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random)]);
        } else if (action < 7) {
            int x = std::uniform_int_distribution<>(0, 838)(random), y = std::uniform_int_distribution<>(0, 680)(random);
            game.platform.clickAt(x, y);
            game.program.loop().runUntilIdle();
        } else {
            game.advance(std::uniform_int_distribution<>(1, 700)(random));
        }
        std::string problem = ledger.check();
        ASSERT_TRUE(problem.empty()) << "step " << step << " (seed " << seed << "): " << problem;
    }
    EXPECT_GE(ledger.settlements(), 100) << "the random games played too few spins to mean much";
    EXPECT_GT(ledger.won(), 0);
    EXPECT_GT(ledger.gifts(), 0);
}
