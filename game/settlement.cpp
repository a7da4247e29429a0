#include "game/settlement.h"

#include "game/amounts.h"
#include "ui/main_window/controls.h"

namespace {

constexpr int kBlinkPeriod = 150;

// A tile shows slot n's figure when its picture is, byte for byte, the
// picture of slot n's button. Slot 9 is tried first; each comparison reads
// both pictures afresh, as copies that go when it is done.
int slotShownBy(Game& game, ControlRef tile) {
    for (int n = kSlotCount; n >= 1; --n) {
        if (readBytes(game.controls, tile, prop::kNormalPicture) ==
            readBytes(game.controls, slot(n).button, prop::kNormalPicture))
            return n;
    }
    return 0;
}

void payWin(Game& game, int n) {
    const Slot& s = slot(n);
    double won = readAmount(game, 标签_赢得的游戏币) + readAmount(game, s.betLabel) * s.multiple;
    writeAmount(game, 标签_赢得的游戏币, won);
    double bet = readAmount(game, s.betLabel);
    if (bet > kTolerance || bet < -kTolerance) {
        game.state.blinkTarget = s.button;
        game.state.markAnchor = s.betLabel;
        writeInt(game.controls, 时钟4, prop::kPeriod, kBlinkPeriod);
    }
}

void markWinningBet(Game& game) {
    PropertyAccess& c = game.controls;
    ControlRef anchor = game.state.markAnchor;
    writeText(c, 标签_中奖, readText(c, anchor));
    writeInt(c, 标签_中奖, prop::kLeft, readInt(c, anchor, prop::kLeft));
    writeInt(c, 标签_中奖, prop::kTop, readInt(c, anchor, prop::kTop));
    writeBool(c, 标签_中奖, prop::kVisible, true);
}

}  // namespace

void settle(Game& game, int position) {
    writeText(game.controls, 标签_赢得的游戏币, "0");
    if (int n = slotShownBy(game, game.state.ringTiles[position - 1])) payWin(game, n);
    if (!labelReads(game, 标签_赢得的游戏币, "0") && !game.state.markAnchor.empty()) markWinningBet(game);
    for (const Slot& s : kSlots) writeText(game.controls, s.betLabel, "00");
    writeBool(game.controls, 图形按钮_go, prop::kDisabled, false);
}
