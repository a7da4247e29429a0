// The game the soak plays: the real program on the headless platform, driven
// one step at a time, with every check made after every step.
//
// A step is one input event delivered, or one moment at which timers are
// due. Input is only posted once every timer due at the present moment has
// run, so a step that delivers input delivers that input alone and a
// settlement can only happen in a step of its own, where the ledger sees the
// bets just before it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/program.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/clock_stepper.h"
#include "tests/support/coin_ledger.h"

namespace soak {

// A check that failed, with what went wrong.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoakGame {
public:
    // Starts the game; the seed becomes the boot time the random numbers are
    // seeded from, so each seed plays other spins.
    explicit SoakGame(std::uint32_t seed);

    void input(const InputEvent& event);           // delivers it, then checks
    void wait(std::chrono::milliseconds span);     // steps through every timer due on the way
    // Frees every voice: played to its end when playOut, else stopped. Then
    // nothing may be live or held.
    void flushAudio(bool playOut);
    // Esc ends the game; the clean-up routine must run once.
    void close();

    Window& window() { return program_.window(); }
    const CoinLedger& ledger() const { return *ledger_; }
    std::size_t heldVoices() { return program_.sound().mixer().heldVoices(); }
    std::size_t soundsStarted() { return program_.sound().mixer().startedCount(); }
    std::chrono::nanoseconds now() const { return platform_.clock().now(); }
    long long inputEvents() const { return inputEvents_; }
    long long timerEvents() const { return timerEvents_; }
    long long flushes() const { return flushes_; }
    long long playedOut() const { return playedOut_; }

private:
    void check();

    HeadlessPlatform platform_;
    Program program_;
    ClockStepper stepper_;
    std::optional<CoinLedger> ledger_;
    long long inputEvents_ = 0;
    long long timerEvents_ = 0;
    long long flushes_ = 0;
    long long playedOut_ = 0;
};

}  // namespace soak
