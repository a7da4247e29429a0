/*
 * Runs GO and the spin's two timers. startSpin plans 48..64 steps and starts 时钟1. On each runTick
 * the new head tile is hidden and the tile five behind it is shown again, while the period shrinks
 * and then grows by 20 ms. At the planned count 时钟2 takes over: catchUpTick shows the tiles behind
 * the head again and, on its fourth tick, stops and calls settle, which re-enables GO.
 */
#include "game/spin.h"

#include "assets/assets.h"
#include "game/amounts.h"
#include "game/betting.h"
#include "game/random.h"
#include "game/settlement.h"
#include "ui/main_window/controls.h"

namespace {

constexpr int kFirstPeriod = 300;   // ms from GO to the first step
constexpr int kPeriodStep = 20;     // ms faster (then slower) a step
constexpr int kRampSteps = 15;      // steps of the speeding up and of the slowing down
constexpr int kCatchUpPeriod = 50;  // ms a tile while the tail catches up
constexpr int kPayoutPeriod = 50;   // ms a coin

int betsOnLabels(Game& game) {
    double sum = 0;
    for (const Slot& s : kSlots) sum += readAmount(game, s.betLabel);
    return truncateToInt(sum);
}

void collect(Game& game) {
    game.state.payoutRemaining = truncateToInt(readAmount(game, 标签_赢得的游戏币));
    writeInt(game.controls, 时钟3, prop::kPeriod, kPayoutPeriod);
}

void giveCoins(Game& game) {
    game.services.messageBox(utf8ToGbk(kGiftMessage));
    writeText(game.controls, 标签_游戏币总数, "100");
}

void repeatLastBets(Game& game) {
    long long remembered = 0;
    // Summed as long long so that nine 32-bit bets cannot overflow.
    for (std::int32_t bet : game.state.bets) remembered += bet;
    if (remembered == 0) {
        game.services.messageBox(utf8ToGbk(kNothingToRepeatMessage));
        return;
    }
    double total = readAmount(game, 标签_游戏币总数);
    // Refuses only when the remembered bets exceed the total by more than kTolerance, so equal
    // amounts pass and leave a total of 0.
    if (static_cast<double>(remembered) - total > kTolerance) {
        game.services.messageBox(utf8ToGbk(kNotEnoughCoinsMessage));
        return;
    }
    writeAmount(game, 标签_游戏币总数, total - static_cast<double>(remembered));
    for (int n = 1; n <= kSlotCount; ++n) {
        writeText(game.controls, slot(n).betLabel, twoDigitForm(numberToText(game.state.bets[n - 1])));
    }
}

void startSpin(Game& game) {
    writeBool(game.controls, 图形按钮_go, prop::kDisabled, true);
    game.state.plannedSteps = randomInt(game.state, 48, 64);
    // Resetting to 5 gives every spin a catch-up of four ticks before settle runs.
    game.state.catchUpCountdown = 5;
    writeInt(game.controls, 时钟1, prop::kPeriod, kFirstPeriod);
}

void changeRunPeriod(Game& game, int by) {
    writeInt(game.controls, 时钟1, prop::kPeriod, readInt(game.controls, 时钟1, prop::kPeriod) + by);
}

int nextPosition(int position) { return position == kRingSize ? 1 : position + 1; }

void setTileShown(Game& game, int position, bool shown) {
    writeBool(game.controls, game.state.ringTiles[position - 1], prop::kVisible, shown);
}

}  // namespace

void goPressed(Game& game) {
    int staked = betsOnLabels(game);
    if (!labelReads(game, 标签_赢得的游戏币, "0")) {
        collect(game);
    } else if (labelReads(game, 标签_游戏币总数, "0") && staked == 0) {
        giveCoins(game);
    } else if (staked == 0) {
        repeatLastBets(game);
    } else {
        startSpin(game);
    }
}

void runTick(Game& game) {
    GameState& s = game.state;
    // The step that reaches plannedSteps stops 时钟1, starts 时钟2 and resets the count to 0, so the
    // ramp checks below see 0 on that tick.
    if (++s.runStepCount == s.plannedSteps) {
        writeInt(game.controls, 时钟2, prop::kPeriod, kCatchUpPeriod);
        writeInt(game.controls, 时钟1, prop::kPeriod, 0);
        s.runStepCount = 0;
    }
    // On the last tick this writes -20 to the stopped timer, which keeps it stopped.
    if (s.runStepCount < kRampSteps) changeRunPeriod(game, -kPeriodStep);
    // Slows the light once fewer than 15 steps remain: with 50 planned steps this begins at step
    // 36.
    if ((s.plannedSteps - s.runStepCount) - kRampSteps < -kTolerance) changeRunPeriod(game, kPeriodStep);

    s.headPosition = nextPosition(s.headPosition);
    // The tail trails the head by five tiles, wrapped around the ring: head 3 gives tail 14.
    s.tailPosition = s.headPosition - 5;
    if (s.tailPosition <= 0) s.tailPosition += kRingSize;
    setTileShown(game, s.headPosition, false);
    setTileShown(game, s.tailPosition, true);
    (void)game.services.playSound(assets::stepSound());
}

void catchUpTick(Game& game) {
    GameState& s = game.state;
    if (--s.catchUpCountdown == 1) {
        writeInt(game.controls, 时钟2, prop::kPeriod, 0);
        settle(game, s.headPosition);
    }
    s.tailPosition = nextPosition(s.tailPosition);
    setTileShown(game, s.tailPosition, true);
}
