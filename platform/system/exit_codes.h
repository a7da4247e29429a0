// The program's exit codes, each named in the manual's EXIT STATUS.
#pragma once

constexpr int kExitPlayed = 0;         // closed, Esc, an ending signal, or the window destroyed by another program
constexpr int kExitUsage = 2;          // the command line was not understood
constexpr int kExitDisplayLost = 3;    // the display went away under the running game
constexpr int kExitCannotStart = 255;  // no display, no window, or a failure the game cannot go on after
