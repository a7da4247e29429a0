// Where a label's white number lies, read from what a player sees: the
// columns its light pixels take and how many separate figures they make.
// The labels' grounds (orange, yellow), their frame lines and the dark
// outline have little blue; the text is white.
#pragma once

#include <string>

#include "tests/support/game_harness.h"

struct NumberInk {
    int left = -1, right = -1;  // the outermost columns with ink, in the window
    int figures = 0;            // runs of columns with ink, left to right
    Rect inner;                 // the label inside its frame line
};

inline NumberInk numberInk(GameHarness& game, ControlRef label) {
    const Rect r = game.screenRect(label);
    NumberInk ink;
    ink.inner = {r.x + 1, r.y + 1, r.width - 2, r.height - 2};
    bool inRun = false;
    for (int x = ink.inner.x; x < ink.inner.right(); ++x) {
        bool any = false;
        for (int y = ink.inner.y; y < ink.inner.bottom() && !any; ++y) any = (game.pixel(x, y) & 0xFF) > 0x90;
        if (any && ink.left < 0) ink.left = x;
        if (any) ink.right = x;
        if (any && !inRun) ++ink.figures;
        inRun = any;
    }
    return ink;
}

// Empty when every figure of text shows with margin pixels of the label on
// both sides; otherwise what is wrong.
inline std::string numberShowsWhole(GameHarness& game, ControlRef label, const std::string& text, int margin) {
    game.setText(label, text.c_str());
    game.program.loop().runUntilIdle();
    const NumberInk ink = numberInk(game, label);
    if (ink.figures != static_cast<int>(text.size()))
        return text + ": " + std::to_string(ink.figures) + " figures seen";
    if (ink.left < ink.inner.x + margin || ink.right >= ink.inner.right() - margin)
        return text + ": ink from x " + std::to_string(ink.left) + " to " + std::to_string(ink.right) +
               ", the label inside its frame from " + std::to_string(ink.inner.x) + " to " +
               std::to_string(ink.inner.right() - 1);
    return {};
}
