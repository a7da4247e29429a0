// Plays rounds of the real game on the real clock and notes when every tick
// of 时钟1..时钟4 was due and when it ran.
//
// A round: a coin on each of the nine figures, GO (the spin: 时钟1, then
// 时钟2 until settlement), a pause, GO again to collect the win (时钟3 pays
// coin by coin while 时钟4 blinks the winning figure), a pause. Clicks are
// scripted input at screen coordinates, so they pass the real hit-testing.
// The game's own handlers stay bound; they are only wrapped to note the
// moment each starts and to see where a round has got to.
//
// Every phase's ideal tick times are handed to a BareLoop as soon as the
// phase starts, so the reference sleeps to the same moments in the same
// window of time.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "app/program.h"
#include "bench/bare_loop.h"
#include "platform/headless/headless_platform.h"

class SpinRounds {
public:
    using ns = std::chrono::nanoseconds;

    struct Tick {
        int timer;    // 1..4
        int round;
        ns due;       // as the timer queue had it
        ns started;   // the handler began
        ns delivered; // the handler had returned (EventLoop::onTimerDelivered)
    };
    struct Spin {
        int round;
        int steps;
        ns go;        // the moment GO started the run
        ns lastStep;  // the moment the last step's handler began
    };

    SpinRounds(Program& program, HeadlessPlatform& platform, BareLoop& bare, int rounds);

    // Wraps the handlers and scripts the first round; then run the loop.
    void install();

    const std::vector<Tick>& ticks() const { return ticks_; }
    const std::vector<Spin>& spins() const { return spins_; }

private:
    void wrap(ControlRef control, std::function<void(const std::function<void()>&)> wrapper);
    void startRound(ns at);
    void goPressed(const std::function<void()>& original);
    void spinStarted(ns go);
    void catchUpTick(const std::function<void()>& original);
    void payoutTick(const std::function<void()>& original);
    void handOver(std::vector<BareLoop::Wake> wakes);
    void clickCentre(ns at, ControlRef control);
    int timerNumber(int controlIndex) const;
    int period(ControlRef timer);
    ns now() const { return platform_.clock().now(); }

    Program& program_;            // not owned
    HeadlessPlatform& platform_;  // not owned
    BareLoop& bare_;              // not owned
    int rounds_;
    int round_ = 0;
    ns started_{};                // the running timer handler began
    ns blinkFirst_{};             // first blink tick of this round
    ns collectPlanned_{};         // when the collecting GO is scripted
    std::vector<Tick> ticks_;
    std::vector<Spin> spins_;
};

// The time from step k of a run of s steps to the next, in milliseconds.
int periodAfterStep(int k, int s);
// The nominal time from GO to the last step of a run of s steps.
std::chrono::milliseconds nominalRun(int s);
