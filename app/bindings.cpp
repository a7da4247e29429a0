#include "app/bindings.h"

#include "app/startup.h"
#include "game/betting.h"
#include "game/payout.h"
#include "game/spin.h"
#include "ui/main_window/controls.h"

void bindGameHandlers(Window& window, Game& game) {
    window.onCreated = [&game] { windowCreated(game); };
    for (int n = 1; n <= kSlotCount; ++n) {
        window.bind(slot(n).plus, [&game, n] { raiseBet(game, n); });
        window.bind(slot(n).minus, [&game, n] { lowerBet(game, n); });
    }
    window.bind(图形按钮_go, [&game] { goPressed(game); });
    window.bind(时钟1, [&game] { runTick(game); });
    window.bind(时钟2, [&game] { catchUpTick(game); });
    window.bind(时钟3, [&game] { payoutTick(game); });
    window.bind(时钟4, [&game] { blinkTick(game); });
}
