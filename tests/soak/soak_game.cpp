#include "tests/soak/soak_game.h"

#include "runtime/mixer.h"

namespace soak {

namespace {

constexpr int kTimerCount = 4;         // 时钟1 to 时钟4
constexpr int kBlockFrames = 512;      // as the audio device renders

}  // namespace

SoakGame::SoakGame(std::uint32_t seed) : program_(platform_) {
    platform_.bootMilliseconds = seed;
    program_.onMessageBox = [this](const std::string& title, const std::string& text) {
        platform_.messages().push_back({title, text});
    };
    if (!program_.start()) throw Failure("the game did not start");
    std::string problem;
    auto start = readTable(program_.window(), problem);
    if (!start) throw Failure(problem);
    if (start->total != 100 || start->betSum() != 0 || start->pending != 0 || start->litPositions != std::vector<int>{2})
        throw Failure("a new game does not show 100 coins, no bets, nothing pending and the light on position 2");
    ledger_.emplace(*start);
}

void SoakGame::input(const InputEvent& event) {
    platform_.post(event);
    const std::size_t delivered = program_.loop().runUntilIdle();
    if (delivered != 1) throw Failure("one input event, but " + std::to_string(delivered) + " events delivered");
    ++inputEvents_;
    check();
}

void SoakGame::wait(std::chrono::milliseconds span) {
    const auto until = platform_.clock().now() + span;
    for (;;) {
        const auto next = program_.window().timers().nextDue();
        if (!next || *next > until) break;
        if (*next <= platform_.clock().now()) throw Failure("a timer is overdue after every due event ran");
        platform_.virtualClock().set(*next);
        const std::size_t delivered = program_.loop().runUntilIdle();
        // Timer events do not pile up: each timer is due at most once.
        if (delivered == 0 || delivered > kTimerCount)
            throw Failure(std::to_string(delivered) + " timer events at one moment");
        timerEvents_ += static_cast<long long>(delivered);
        check();
    }
    platform_.virtualClock().set(until);
    if (program_.loop().runUntilIdle() != 0) throw Failure("an event between two timer moments");
}

void SoakGame::flushAudio(bool playOut) {
    Mixer& mixer = program_.sound().mixer();
    HeadlessAudioDevice& device = platform_.audioDevice();
    ++flushes_;
    if (playOut) {
        ++playedOut_;
        (void)device.render(kMixRate);  // a second: longer than either sound
    } else {
        mixer.stopAll();
        (void)device.render(kBlockFrames);
    }
    (void)device.render(kBlockFrames);  // hands the finished voices back
    if (mixer.liveVoices() != 0) throw Failure(std::to_string(mixer.liveVoices()) + " voices still play");
    mixer.collectFinished();
    if (mixer.heldVoices() != 0) throw Failure(std::to_string(mixer.heldVoices()) + " finished voices not freed");
}

void SoakGame::close() {
    platform_.post({InputEvent::Type::Escape});
    program_.loop().runUntilIdle();
    if (!program_.window().isClosed()) throw Failure("Esc did not close the window");
    program_.finish();
    program_.finish();
    if (program_.cleanupRuns() != 1) throw Failure("the clean-up routine ran " + std::to_string(program_.cleanupRuns()) + " times");
}

void SoakGame::check() {
    std::string problem;
    auto table = readTable(program_.window(), problem);
    if (!table) throw Failure(problem);
    auto& messages = platform_.messages();
    problem = ledger_->step(*table, messages);
    messages.clear();
    if (!problem.empty()) throw Failure(problem);
}

}  // namespace soak
