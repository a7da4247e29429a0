/*
 * Drives the win blink and the coin-by-coin payout from two timers. payoutTick reports the
 * payout's start once, guarded by payoutUnderWay. When payoutRemaining reaches zero, it stops both
 * timers, leaves the winning figure shown, hides the win mark and reports the end.
 */
#include "game/payout.h"

#include "assets/assets.h"
#include "game/amounts.h"
#include "ui/main_window/controls.h"

void blinkTick(Game& game) {
    ControlRef target = game.state.blinkTarget;
    writeBool(game.controls, target, prop::kVisible, !readBool(game.controls, target, prop::kVisible));
    (void)game.services.playSound(assets::stepSound());
}

namespace {

void beginPayout(Game& game) {
    game.state.payoutUnderWay = true;
    const auto& tiles = game.state.ringTiles;
    const int position = game.state.headPosition;
    // A head position outside 1..ringTiles.size() gives an empty ControlRef instead of indexing
    // out of range.
    const ControlRef tile = position >= 1 && position <= static_cast<int>(tiles.size()) ? tiles[position - 1] : ControlRef{};
    game.services.payoutBegins({truncateToInt(readAmount(game, 标签_赢得的游戏币)), readAmount(game, 标签_中奖), tile});
}

}  // namespace

void payoutTick(Game& game) {
    if (!game.state.payoutUnderWay) beginPayout(game);
    // Each tick moves one coin from the pending win to the total, but the number of ticks comes
    // from payoutRemaining, not from the label.
    writeAmount(game, 标签_赢得的游戏币, readAmount(game, 标签_赢得的游戏币) - 1);
    writeAmount(game, 标签_游戏币总数, readAmount(game, 标签_游戏币总数) + 1);
    --game.state.payoutRemaining;
    (void)game.services.playSound(assets::coinSound());
    if (game.state.payoutRemaining <= 0) {
        writeInt(game.controls, 时钟3, prop::kPeriod, 0);
        writeInt(game.controls, 时钟4, prop::kPeriod, 0);
        writeBool(game.controls, game.state.blinkTarget, prop::kVisible, true);
        writeBool(game.controls, 标签_中奖, prop::kVisible, false);
        game.state.payoutUnderWay = false;
        game.services.payoutEnds();
    }
}
