// The game the soak plays: the real program on the headless platform, driven
// one step at a time, with every check made after every step.
//
// A step is one input event delivered, a burst of inputs queued at once and
// delivered in one run of the loop, a burst that arrives together with the
// timers due at the next timer moment, or one moment at which timers are
// due. The ledger is checked after every step.
//
// A spin settles in a timer event; the ledger prices it with the bets of the
// step before. So inputs come together with due timers during a spin only as
// pointer moves, which place no bet; between spins, any input may.
//
// Every message box is answered a random time after it comes up, with Return
// or a click on its OK button scheduled on the virtual clock, so the box
// stays up while its modal loop runs the game's timers. A box the player
// closed first (a click of a burst on OK) leaves its answer to arrive later
// at the main window: the step it arrives in may deliver that many events
// more.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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
    // Queues them all, then delivers them in one run of the loop.
    void burst(std::span<const InputEvent> events);
    // Queues them all, moves the clock onto the next moment a timer is due
    // and delivers inputs and timers in one run of the loop.
    void burstWithTimers(std::span<const InputEvent> events);
    // A spin is running: GO is disabled.
    bool spinning();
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
    long long boxes() const { return boxes_; }
    long long timerEventsUnderBoxes() const { return timerEventsUnderBoxes_; }
    long long bursts() const { return bursts_; }
    long long burstsWithTimers() const { return burstsWithTimers_; }

private:
    // A box's answer, scheduled on the virtual clock: how many input events
    // arrive at that moment.
    struct Answer {
        std::chrono::nanoseconds at;
        std::size_t events;
        bool isClick;
    };

    void answerBox(const std::string& title, const std::string& text);
    // Delivers what was queued in one run of the loop, and checks that it
    // delivered between least and most events, besides box answers due.
    void runOnce(std::size_t least, std::size_t most, const char* what);
    // The box answers that came due by now, as events; fails if a click on
    // OK left its box up.
    std::size_t answersArrived();
    void check(bool oneInput = true);

    HeadlessPlatform platform_;
    Program program_;
    ClockStepper stepper_;
    std::optional<CoinLedger> ledger_;
    long long inputEvents_ = 0;
    long long timerEvents_ = 0;
    long long flushes_ = 0;
    long long playedOut_ = 0;
    std::mt19937 random_;  // the answers' delays and kinds
    std::vector<Answer> answers_;
    bool boxUp_ = false;
    std::chrono::nanoseconds boxAnsweredAt_{};
    long long boxes_ = 0;
    long long timerEventsUnderBoxes_ = 0;
    long long bursts_ = 0;
    long long burstsWithTimers_ = 0;
};

}  // namespace soak
