// Waiting in the browser: the program's loop hands the browser its turn
// (with Asyncify the whole call stack is put aside and taken up again), until
// a timeout passes or input comes, whichever is first. While the program
// waits, the page does nothing at all: no frame callbacks, no polling.
#pragma once

#include <chrono>

// Makes the page's input (pointer, touch, keys, focus) end a wait. Call once.
void listenForWakingInput();

// Returns after timeout (negative: no limit) or as soon as input came; SDL's
// own handlers have queued that input by then.
void waitInBrowser(std::chrono::nanoseconds timeout);
