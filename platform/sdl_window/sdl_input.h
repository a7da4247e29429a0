// The program's input from SDL's events, for one window: the pointer's
// moves, the left button, Esc, Enter, the game's keys (the digits, Space, M)
// and the close request. Shared by the
// desktop and the browser, which differ only in what else they watch for.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/platform.h"

union SDL_Event;

// Where the window on the screen is larger or smaller than the game's client
// area (a drawing scale, a frame shrunk to fit), pointer positions are
// scaled back to the game's coordinates.
struct PointerMapping {
    int clientWidth = 0, clientHeight = 0;  // the game's own coordinates
    int windowWidth = 0, windowHeight = 0;  // the game on the window, in SDL's coordinates
    int left = 0, top = 0;                  // where the game lies on the window (full screen)

    int clientX(int x) const;
    int clientY(int y) const;
};

// The input event an SDL event of the window makes, if any. A key held down
// counts once: the repeats of an Esc that closed a message box must not
// close the game, and a held digit must not pour coins onto a bet.
std::optional<InputEvent> inputFromSdl(const SDL_Event& event, std::uint32_t windowId, const PointerMapping& mapping);
