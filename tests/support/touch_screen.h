// Fingers on the touch arrangements of the headless game: where a button
// takes a finger, a tap, and a turn of the screen.
#pragma once

#include "graphics/geometry.h"
#include "tests/support/game_harness.h"

// The index of a control in its window's table, as controlAt answers it.
inline int indexOf(ControlRef control) { return static_cast<int>(control.control) - 1; }

// The square that takes a finger for a bet button or GO: its picture and
// its reach around it.
inline Rect squareOf(GameHarness& game, ControlRef button) {
    const Rect r = game.screenRect(button);
    const int reach = game.window().control(button).reach;
    return {r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
}

inline void tapAt(GameHarness& game, int x, int y) {
    game.platform.clickAt(x, y);
    game.program.loop().runUntilIdle();
}

// The screen turned (or another put in its place) under the running game.
inline void turnTo(GameHarness& game, ScreenForm form) {
    game.platform.form = form;
    game.platform.post({InputEvent::Type::ScreenChanged});
    game.program.loop().runUntilIdle();
}
