/*
 * Drives the rounds by wrapping the game's GO and timer handlers: each wrapper calls the original,
 * then reads the timers' periods to see which phase began or ended, and scripts the next clicks.
 * When a phase starts, the ideal due times of all its ticks are computed and handed to the
 * BareLoop, sorted. started_ is stamped as any timer handler begins and read by onTimerDelivered,
 * which records each tick. install must run before the event loop.
 */
#include "bench/spin_rounds.h"

#include <algorithm>

#include "game/state.h"
#include "text/numbers.h"
#include "ui/main_window/controls.h"

using namespace std::chrono;

namespace {

constexpr milliseconds kPause{300};        // the player's pause between clicks
constexpr milliseconds kBetsToGo{100};     // from the nine bets to GO
constexpr milliseconds kFirstStep{300};
constexpr milliseconds kCatchUpPeriod{50};
constexpr milliseconds kBlinkPeriod{150};
constexpr milliseconds kPayoutPeriod{50};
constexpr int kCatchUpTicks = 4;

}  // namespace

// For s = 29 the gaps fall from 280 ms at k = 1 to 20 ms at k = 14, then rise 20 ms a step to 300
// ms at k = 28; they sum to 4,480 ms, plus the 300 ms first step gives nominalRun(29) = 4,780 ms,
// and s = 30 gives 4,800.
int periodAfterStep(int k, int s) { return 300 - 20 * std::min(k, 14) + 20 * std::max(0, k - (s - 15)); }

milliseconds nominalRun(int s) { return milliseconds(4780 + 20 * (s - 29)); }

SpinRounds::SpinRounds(Program& program, HeadlessPlatform& platform, BareLoop& bare, int rounds)
    : program_(program), platform_(platform), bare_(bare), rounds_(rounds) {}

void SpinRounds::install() {
    Window& window = program_.window();
    // Enough coins for every round, whatever the wins.
    writeText(window, 标签_游戏币总数, numberToText(1000));
    wrap(图形按钮_go, [this](const auto& original) { goPressed(original); });
    // 时钟1 and 时钟4 need nothing extra, but wrapping them still stamps started_ for their ticks.
    wrap(时钟1, [](const auto& original) { original(); });
    wrap(时钟2, [this](const auto& original) { catchUpTick(original); });
    wrap(时钟3, [this](const auto& original) { payoutTick(original); });
    wrap(时钟4, [](const auto& original) { original(); });
    // delivered is taken here, after the handler returned; started_ still holds the moment the
    // wrapper stamped.
    program_.loop().onTimerDelivered = [this](int control, ns due) {
        ticks_.push_back({timerNumber(control), round_, due, started_, now()});
    };
    startRound(now() + kPause);
}

void SpinRounds::wrap(ControlRef control, std::function<void(const std::function<void()>&)> wrapper) {
    Window& window = program_.window();
    const bool isTimer = window.control(control).kind == ControlKind::Timer;
    window.wrapHandler(control, [this, wrapper, isTimer](const std::function<void()>& original) {
        // Only timer handlers stamp started_, so a GO press never disturbs a tick's start time.
        if (isTimer) started_ = now();
        wrapper(original);
    });
}

void SpinRounds::startRound(ns at) {
    if (round_ == rounds_) {
        // After the last round a Close event ends the event loop.
        platform_.postAt(at, {InputEvent::Type::Close, 0, 0});
        return;
    }
    ++round_;
    for (const Slot& s : kSlots) clickCentre(at, s.plus);
    clickCentre(at + kBetsToGo, 图形按钮_go);
}

void SpinRounds::goPressed(const std::function<void()>& original) {
    // Read before the press: if a spin or payout was already running, this press starts no new
    // phase and nothing is handed over.
    const bool running = period(时钟1) > 0 || period(时钟3) > 0;
    const ns before = now();
    const int win = static_cast<int>(textToNumber(readText(program_.window(), 标签_赢得的游戏币)));
    original();
    if (running) return;
    if (period(时钟1) > 0) {
        // The first step is due kFirstStep after GO, so GO's moment is the next due time minus 300
        // ms.
        spinStarted(*program_.window().timers().nextDue() - kFirstStep);
    } else if (period(时钟3) > 0) {
        // The payout, and the blink that goes on until it ends.
        const ns end = before + kPayoutPeriod * win;
        std::vector<BareLoop::Wake> wakes;
        // One coin per 50 ms: a win of 6 gives payout ticks at before + 50 ms up to before + 300
        // ms.
        for (int k = 1; k <= win; ++k) wakes.push_back({3, round_, before + kPayoutPeriod * k, {}});
        for (ns t = blinkFirst_; t <= end; t += kBlinkPeriod) {
            // Blinks before the collecting click were handed over in catchUpTick; only later ones
            // are added here.
            if (t >= collectPlanned_) wakes.push_back({4, round_, t, {}});
        }
        handOver(std::move(wakes));
    }
}

void SpinRounds::spinStarted(ns go) {
    const int steps = program_.state().plannedSteps;
    spins_.push_back({round_, steps, go, {}});
    std::vector<BareLoop::Wake> wakes;
    ns t = go + kFirstStep;
    for (int k = 1; k <= steps; ++k) {
        wakes.push_back({1, round_, t, {}});
        // No gap follows the last step, so t ends at it and the four catch-up ticks come 50, 100,
        // 150 and 200 ms later.
        if (k < steps) t += milliseconds(periodAfterStep(k, steps));
    }
    for (int j = 1; j <= kCatchUpTicks; ++j) wakes.push_back({2, round_, t + kCatchUpPeriod * j, {}});
    handOver(std::move(wakes));
}

void SpinRounds::catchUpTick(const std::function<void()>& original) {
    // Only the first catch-up tick fills lastStep; its own tick is not yet recorded, so the latest
    // recorded 时钟1 tick is the last step.
    if (!spins_.empty() && spins_.back().lastStep == ns{}) {
        // The first catch-up tick: the last step was the 时钟1 tick before it.
        for (auto it = ticks_.rbegin(); it != ticks_.rend(); ++it) {
            if (it->timer == 1) {
                spins_.back().lastStep = it->started;
                break;
            }
        }
    }
    original();
    if (period(时钟2) > 0) return;
    const ns settled = now();
    // With 时钟4 stopped after settlement there is no win to collect, so the next round follows the
    // pause.
    if (period(时钟4) <= 0) {
        startRound(settled + kPause);
        return;
    }
    blinkFirst_ = settled + kBlinkPeriod;
    collectPlanned_ = settled + kPause;
    std::vector<BareLoop::Wake> wakes;
    // Only blinks before the 300 ms collecting click, here just the one at settled + 150 ms.
    for (ns t = blinkFirst_; t < collectPlanned_; t += kBlinkPeriod) wakes.push_back({4, round_, t, {}});
    handOver(std::move(wakes));
    clickCentre(collectPlanned_, 图形按钮_go);
}

void SpinRounds::payoutTick(const std::function<void()>& original) {
    original();
    if (period(时钟3) <= 0) startRound(now() + kPause);
}

void SpinRounds::handOver(std::vector<BareLoop::Wake> wakes) {
    // Spin and catch-up, or payout and blink ticks, interleave, so they are passed in rising due
    // order.
    std::sort(wakes.begin(), wakes.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
    for (const auto& w : wakes) bare_.sleepTo(w.timer, w.round, w.due);
}

void SpinRounds::clickCentre(ns at, ControlRef control) {
    // ControlRef numbers controls from one while screenRect counts from zero.
    Rect r = program_.window().screenRect(static_cast<int>(control.control) - 1);
    platform_.clickAt(at, r.x + r.width / 2, r.y + r.height / 2);
}

int SpinRounds::timerNumber(int controlIndex) const {
    const ControlRef timers[] = {时钟1, 时钟2, 时钟3, 时钟4};
    for (int n = 0; n < 4; ++n) {
        if (static_cast<int>(timers[n].control) - 1 == controlIndex) return n + 1;
    }
    // Any control that is none of the four timers gives 0.
    return 0;
}

// A period of 0 or less is read throughout as the timer being stopped.
int SpinRounds::period(ControlRef timer) { return readInt(program_.window(), timer, prop::kPeriod); }
