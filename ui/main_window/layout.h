// The main window of the game: its layout, all 71 controls as one table,
// in the arrangement the screen calls for (the desktop's everywhere but on a
// phone held upright). The game never knows which one is shown.
#pragma once

#include "ui/window_layout.h"

const WindowLayout& mainWindowLayout(ScreenForm form = ScreenForm::Wide);
