// The ways a desktop session asks the game to end: SIGTERM (a logout, a
// shutdown, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// went away). Each ends the game with 0, at any moment: while it starts, while
// it plays, even while a message box waits for OK (unlike the close box, which
// a box holds back until it is answered), and while it closes. SIGPIPE is
// ignored, so that a line written to a standard error nobody reads any more
// fails quietly instead of ending the game.
//
// main() holds the signals back with its first instruction
// (holdTerminationSignals) and catches them as soon as the standard streams
// are safe (catchTerminationSignals), so no signal finds its default action,
// which would end the game by the signal. A signal that comes before the
// window is up waits until the game can end.
//
// A signal handler may do almost nothing, and SDL's event wait does not
// always see a signal that comes just before it starts; so the handler only
// writes a byte into a pipe, and a thread that waits on the pipe pushes one
// SDL event of the given type, which wakes the wait. That thread touches
// nothing of the game. Where the thread cannot be started (a limit on
// processes), the game says so once and a signal ends it at once, with 0.
//
// Windows sends a windowed program none of these signals; there all of this
// does nothing (termination_signals_windows.cpp).
#pragma once

#include <cstdint>
#include <thread>

void holdTerminationSignals();   // the first instruction of main(); opens no file
void catchTerminationSignals();  // once the standard streams are open; lets held signals in

class TerminationSignals {
public:
    // eventType: an SDL event type registered for this (SDL_RegisterEvents).
    // A signal that came before is pushed at once.
    explicit TerminationSignals(std::uint32_t eventType);
    ~TerminationSignals();  // signals still end the game with 0 afterwards
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::thread watcher_;
};
