// Which handler of the game answers which event of the main window, and
// which key presses which of its buttons.
#pragma once

#include "game/game.h"
#include "ui/window.h"

void bindGameHandlers(Window& window, Game& game);
void bindGameKeys(Window& window);
