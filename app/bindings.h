// Which handler of the game answers which event of the main window.
#pragma once

#include "game/game.h"
#include "ui/window.h"

void bindGameHandlers(Window& window, Game& game);
