#include "tests/soak/soak_game.h"

#include "runtime/mixer.h"

namespace soak {

namespace {

constexpr int kTimerCount = 4;         // 时钟1 to 时钟4
constexpr int kBlockFrames = 512;      // as the audio device renders

}  // namespace

SoakGame::SoakGame(std::uint32_t seed) : program_(platform_), stepper_(platform_, program_) {
    platform_.bootMilliseconds = seed;
    program_.onMessageBox = [this](const std::string& title, const std::string& text) {
        platform_.messages().push_back({title, text});
    };
    if (!program_.start()) throw Failure("the game did not start");
    std::string problem;
    auto start = readPlayerView(program_.window(), problem);
    if (!start) throw Failure(problem);
    ledger_.emplace(*start);
    check();
    // Timer events do not pile up: each timer is due at most once a moment.
    stepper_.onMoment = [this](std::size_t delivered) {
        if (delivered == 0 || delivered > kTimerCount)
            throw Failure(std::to_string(delivered) + " timer events at one moment");
        timerEvents_ += static_cast<long long>(delivered);
        check();
    };
}

void SoakGame::input(const InputEvent& event) {
    platform_.post(event);
    const std::size_t delivered = program_.loop().runUntilIdle();
    if (delivered != 1) throw Failure("one input event, but " + std::to_string(delivered) + " events delivered");
    ++inputEvents_;
    check();
}

void SoakGame::wait(std::chrono::milliseconds span) {
    if (stepper_.advance(span) != 0) throw Failure("an event between two timer moments");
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
    auto& boxes = platform_.messages();
    for (const auto& box : boxes) ledger_->boxShown(box.title, box.text);
    boxes.clear();
    const std::string problem = ledger_->step(program_.window());
    if (!problem.empty()) throw Failure(problem);
}

}  // namespace soak
