// The ways a desktop session asks the game to end: SIGTERM (a logout, a
// shutdown, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// went away). Each ends the game at once, with 0, even while a message box
// waits for OK: unlike the close box, which a box holds back until it is
// answered. SIGPIPE is ignored, so that a line written to a standard error
// nobody reads any more fails quietly instead of ending the game.
//
// A signal handler may do almost nothing, and SDL's event wait does not
// always see a signal that comes just before it starts; so the handler only
// writes a byte into a pipe, and a thread that waits on the pipe pushes one
// SDL event of the given type, which wakes the wait. That thread touches
// nothing of the game.
//
// Windows sends a windowed program none of these signals; there the object
// does nothing (termination_signals_windows.cpp).
#pragma once

#include <cstdint>
#include <thread>

class TerminationSignals {
public:
    // eventType: an SDL event type registered for this (SDL_RegisterEvents).
    explicit TerminationSignals(std::uint32_t eventType);
    ~TerminationSignals();  // puts the default handlers back
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::thread watcher_;
};
