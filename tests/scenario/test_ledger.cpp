// Many games of random clicks at random times: after every click and every
// timer moment the coin ledger, which reads only what a player sees,
// balances and every amount reads as its label writes it.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "game/state.h"
#include "tests/support/coin_ledger.h"
#include "tests/support/game_harness.h"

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

// Hands the boxes shown since the last step to the ledger, then steps it.
std::string stepLedger(GameHarness& game, CoinLedger& ledger) {
    for (const auto& box : game.platform.messages()) ledger.boxShown(box.title, box.text);
    game.platform.messages().clear();
    return ledger.step(game.controls());
}

PlayerView startOf(GameHarness& game) {
    std::string problem;
    auto view = readPlayerView(game.controls(), problem);
    if (!view) throw std::runtime_error(problem);
    return *view;
}

}  // namespace

TEST(Ledger, BalancesAfterEveryStepOfManyRandomGames) {
    const unsigned seed = 20261212;
    std::mt19937 random(seed);
    GameHarness game;
    game.answerEveryBox();
    CoinLedger ledger(startOf(game));
    const auto buttons = allButtons();
    // The ledger looks at every timer moment too, and keeps the first fault.
    std::string problem;
    game.stepper.onMoment = [&](std::size_t) {
        if (problem.empty()) problem = stepLedger(game, ledger);
    };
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
        if (problem.empty()) problem = stepLedger(game, ledger);
        ASSERT_TRUE(problem.empty()) << "step " << step << " (seed " << seed << "): " << problem;
    }
    EXPECT_GE(ledger.settlements(), 100) << "the random games played too few spins to mean much";
    EXPECT_GT(ledger.coinsWon(), 0);
    EXPECT_GT(ledger.gifts(), 0);
}
