// How punctual the game's timers are on the real clock.
//
// The real program (real layout, real handlers, sound to SDL's audio device)
// runs in the real event loop on the headless platform on the machine's
// monotonic clock, where waiting really sleeps and frames are presented into
// memory. Rounds of the game are played by scripted clicks. For every tick of
// 时钟1..时钟4 the lateness is the moment the loop had delivered it minus the
// moment it was due; a bare loop in another thread sleeps with
// clock_nanosleep(TIMER_ABSTIME) to the same moments at the same time, and is
// the reference for what the machine itself adds.
//
// A spin's total is GO to the last step, against 4,780 + 20 x (S - 29) ms.
// A spin counts as stalled when the bare loop, during that spin, woke more
// than 2 ms late: then the machine, not the program, lost the time.
//
// With --shift-ms M the bare loop sleeps to the same moments M ms later, the
// same rhythm without competing with the event loop for a core at the same
// instant (which matters when the other core is busy).
//
// Usage: timer_accuracy [--rounds N] [--load idle|busy|both] [--shift-ms M]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "app/program.h"
#include "bench/bare_loop.h"
#include "bench/busy_core.h"
#include "bench/environment.h"
#include "bench/spin_rounds.h"
#include "bench/stats.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/sleeping_clock.h"
#include "platform/sdl_audio/sdl_audio_device.h"

using namespace std::chrono;

namespace {

constexpr double kStallMs = 2.0;
constexpr double kLatenessGoalMs = 0.5;
constexpr double kTotalGoalPercent = 0.5;

struct Measured {
    std::vector<SpinRounds::Tick> ticks;
    std::vector<SpinRounds::Spin> spins;
    std::vector<BareLoop::Wake> wakes;
};

Measured playRounds(int rounds, milliseconds shift) {
    SleepingClock clock;
    SdlAudioDevice sound;
    HeadlessPlatform platform({.clock = &clock, .audioDevice = &sound});
    Program program(platform);
    platform.boxWaiting = [&program] { return program.loop().inModal(); };
    BareLoop bare(shift);
    if (!program.start()) {
        std::fprintf(stderr, "timer_accuracy: the main window cannot be built\n");
        std::exit(1);
    }
    SpinRounds driver(program, platform, bare, rounds);
    driver.install();
    program.runEventLoop();
    program.finish();
    bare.stop();
    return {driver.ticks(), driver.spins(), bare.wakes()};
}

template <class T, class F>
std::vector<double> latenessOf(const std::vector<T>& items, int timer, F late) {
    std::vector<double> ms;
    for (const T& item : items) {
        if (timer == 0 || item.timer == timer) ms.push_back(toMs(late(item)));
    }
    return ms;
}

struct Comparison {
    double p50 = 0, p90 = 0;
};

Comparison printLateness(const Measured& m) {
    printPercentileHeader("lateness (now - due)");
    const char* names[] = {"all four", "时钟1", "时钟2", "时钟3", "时钟4"};
    Comparison all;
    for (int timer : {1, 2, 3, 4, 0}) {
        const std::string name = names[timer];
        auto delivered = percentilesOf(latenessOf(m.ticks, timer, [](const auto& t) { return t.delivered - t.due; }));
        auto started = percentilesOf(latenessOf(m.ticks, timer, [](const auto& t) { return t.started - t.due; }));
        auto bare = percentilesOf(latenessOf(m.wakes, timer, [](const auto& w) { return w.late; }));
        printPercentiles(name + " event loop, delivered", delivered);
        printPercentiles(name + " event loop, handler start", started);
        printPercentiles(name + " bare loop", bare);
        if (timer == 0) all = {delivered.p50 - bare.p50, delivered.p90 - bare.p90};
    }
    return all;
}

// The bare loop's worst wake from GO to the end of the catch-up.
double bareWorstDuring(const Measured& m, const SpinRounds::Spin& spin) {
    const nanoseconds end = spin.go + nominalRun(spin.steps) + milliseconds(250);
    double worst = 0;
    for (const auto& w : m.wakes) {
        if (w.due >= spin.go && w.due <= end) worst = std::max(worst, toMs(w.late));
    }
    return worst;
}

double printSpins(const Measured& m) {
    std::printf("\n| round | S | nominal ms | measured ms | error ms | error %% | bare worst ms | stall |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    double worstClean = 0;
    int stalls = 0;
    for (const auto& spin : m.spins) {
        if (spin.lastStep == nanoseconds{}) continue;
        const double nominal = static_cast<double>(nominalRun(spin.steps).count());
        const double measured = toMs(spin.lastStep - spin.go);
        const double error = measured - nominal;
        const double percent = 100.0 * error / nominal;
        const double bare = bareWorstDuring(m, spin);
        const bool stall = bare > kStallMs;
        if (stall) ++stalls;
        else worstClean = std::max(worstClean, std::abs(percent));
        std::printf("| %d | %d | %.0f | %.3f | %+.3f | %+.4f | %.3f | %s |\n", spin.round, spin.steps, nominal, measured,
                    error, percent, bare, stall ? "yes" : "no");
    }
    std::printf("\nSpins with a stall (bare loop woke > %.0f ms late during them): %d of %zu\n", kStallMs, stalls,
                m.spins.size());
    return worstClean;
}

void report(const char* load, const Measured& m) {
    std::printf("\n### Timers, %s\n\n", load);
    Comparison c = printLateness(m);
    std::printf("\nEvent loop minus bare loop, all ticks: p50 %+.3f ms, p90 %+.3f ms (goal: within %.1f ms): %s\n",
                c.p50, c.p90, kLatenessGoalMs,
                std::abs(c.p50) <= kLatenessGoalMs && std::abs(c.p90) <= kLatenessGoalMs ? "met" : "MISSED");
    double worst = printSpins(m);
    std::printf("Worst spin total error without a stall: %.4f %% (goal: within %.1f %%): %s\n", worst,
                kTotalGoalPercent, worst <= kTotalGoalPercent ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 8;
    int shift = 0;
    std::string load = "both";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--load") == 0) load = argv[i + 1];
        if (std::strcmp(argv[i], "--shift-ms") == 0) shift = std::atoi(argv[i + 1]);
    }
    // Sound is mixed as in the game; without a sound card SDL's dummy
    // driver calls the mixer at the card's pace and discards the output.
    if (!std::getenv("SDL_AUDIODRIVER")) setEnvironment("SDL_AUDIODRIVER", "dummy");
    std::printf("Audio driver: %s; %d rounds per load; bare loop shifted by %d ms\n", std::getenv("SDL_AUDIODRIVER"),
                rounds, shift);
    const std::string shifted = shift == 0 ? "" : ", bare loop " + std::to_string(shift) + " ms later";
    if (load == "idle" || load == "both") report(("the other core idle" + shifted).c_str(), playRounds(rounds, milliseconds(shift)));
    if (load == "busy" || load == "both") {
        BusyCore busy;
        report(("the other core busy (a spinning thread)" + shifted).c_str(), playRounds(rounds, milliseconds(shift)));
    }
    return 0;
}
