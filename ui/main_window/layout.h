// The main window of the game: its layout, all 71 controls as one table.
#pragma once

#include "ui/layout.h"

const WindowLayout& mainWindowLayout();
