#include "app/bindings.h"

#include "game/betting.h"
#include "game/payout.h"
#include "game/spin.h"
#include "game/startup.h"
#include "ui/main_window/controls.h"

// Keys 1 to 9 raise the bets on figures 1 to 9 and with Shift lower them;
// Space and Enter press GO, with Shift held too (a player who has just taken
// bets back with Shift still spins). Each presses its button, so it runs the
// same handler as the button's click.
void bindGameKeys(Window& window) {
    for (int n = 1; n <= kSlotCount; ++n) {
        window.bindKey(static_cast<char>('0' + n), false, slot(n).plus);
        window.bindKey(static_cast<char>('0' + n), true, slot(n).minus);
    }
    for (bool shift : {false, true}) {
        window.bindKey(' ', shift, 图形按钮_go);
        window.bindKey('\r', shift, 图形按钮_go);
    }
}

void bindGameHandlers(Window& window, Game& game) {
    window.onCreated = [&game] { windowCreated(game); };
    for (int n = 1; n <= kSlotCount; ++n) {
        window.bind(slot(n).plus, [&game, n] { raiseBet(game, n); });
        window.bind(slot(n).minus, [&game, n] { lowerBet(game, n); });
    }
    window.bind(图形按钮_go, [&game] { goPressed(game); });
    bindGameKeys(window);
    window.bind(时钟1, [&game] { runTick(game); });
    window.bind(时钟2, [&game] { catchUpTick(game); });
    window.bind(时钟3, [&game] { payoutTick(game); });
    window.bind(时钟4, [&game] { blinkTick(game); });
}
