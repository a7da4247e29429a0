/*
 * Moves one coin at a time between the label 标签_游戏币总数 and a slot's bet label, keeps the bet in
 * two-digit form, and then copies the new bet into state.bets and plays the step sound.
 */
#include "game/betting.h"

#include "assets/assets.h"
#include "game/amounts.h"
#include "ui/main_window/controls.h"

Text twoDigitForm(const Text& number) {
    // Pads with one zero and keeps the last two characters: "7" becomes "07", and "12" stays "12".
    return rightOfText("0" + number, 2);
}

namespace {

void rememberBet(Game& game, int n) {
    game.state.bets[n - 1] = truncateToInt(readAmount(game, slot(n).betLabel));
    (void)game.services.playSound(assets::stepSound());
}

}  // namespace

void raiseBet(Game& game, int n) {
    ControlRef bet = slot(n).betLabel;
    if (readAmount(game, 标签_游戏币总数) - 1 < -kTolerance) return;  // not a coin left
    if (labelReads(game, bet, "99")) return;
    writeText(game.controls, bet, twoDigitForm(numberToText(readAmount(game, bet) + 1)));
    writeAmount(game, 标签_游戏币总数, readAmount(game, 标签_游戏币总数) - 1);
    rememberBet(game, n);
}

void lowerBet(Game& game, int n) {
    ControlRef bet = slot(n).betLabel;
    if (labelReads(game, bet, "00")) return;
    writeText(game.controls, bet, twoDigitForm(numberToText(readAmount(game, bet) - 1)));
    writeAmount(game, 标签_游戏币总数, readAmount(game, 标签_游戏币总数) + 1);
    rememberBet(game, n);
}
