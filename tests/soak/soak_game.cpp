#include "tests/soak/soak_game.h"

#include <algorithm>

#include "audio/mixer.h"
#include "ui/main_window/controls.h"
#include "ui/message_box_window.h"

namespace soak {

namespace {

using std::chrono::milliseconds;

constexpr int kTimerCount = 4;         // 时钟1 to 时钟4
constexpr int kBlockFrames = 512;      // as the audio device renders
// After a click on OK, a pointer move this much later: if the click missed,
// the box stays up until then, and the step that closes it shows it.
constexpr auto kMissedClickShows = std::chrono::minutes(10);

}  // namespace

SoakGame::SoakGame(std::uint32_t seed)
    : program_(platform_), stepper_(platform_, program_), random_(seed ^ 0x9e3779b9u) {
    platform_.bootMilliseconds = seed;
    program_.onMessageBox = [this](const std::string& title, const std::string& text) { answerBox(title, text); };
    platform_.boxWaiting = [this] { return program_.loop().inModal(); };
    if (!program_.start()) throw Failure("the game did not start");
    std::string problem;
    auto start = readPlayerView(program_.window(), problem);
    if (!start) throw Failure(problem);
    ledger_.emplace(*start);
    check();
    program_.loop().onTimerDelivered = [this](int, std::chrono::nanoseconds) {
        if (boxUp_ && platform_.clock().now() < boxAnsweredAt_) ++timerEventsUnderBoxes_;
    };
    // Timer events do not pile up: each timer is due at most once a moment.
    stepper_.onMoment = [this](std::size_t delivered) {
        const std::size_t answers = answersArrived();
        if (delivered == 0 || delivered > kTimerCount + answers)
            throw Failure(std::to_string(delivered) + " events at one timer moment");
        timerEvents_ += static_cast<long long>(delivered);
        check();
    };
}

void SoakGame::input(const InputEvent& event) {
    platform_.post(event);
    runOnce(1, 1, "one input event");
    ++inputEvents_;
    check();
}

void SoakGame::burst(std::span<const InputEvent> events) {
    for (const auto& event : events) platform_.post(event);
    runOnce(events.size(), events.size(), "a burst of input events");
    inputEvents_ += static_cast<long long>(events.size());
    ++bursts_;
    check(events.size() == 1);
}

void SoakGame::burstWithTimers(std::span<const InputEvent> events) {
    for (const auto& event : events) platform_.post(event);
    const auto next = program_.window().timers().nextDue();
    if (next) platform_.virtualClock().set(*next);
    // Each timer is due at most once at the moment; a box opened by the
    // burst takes the rest of the queue into its own loop.
    runOnce(events.size() + (next ? 1 : 0), events.size() + kTimerCount, "a burst of input events with due timers");
    inputEvents_ += static_cast<long long>(events.size());
    ++burstsWithTimers_;
    check(false);
}

bool SoakGame::spinning() { return readBool(program_.window(), 图形按钮_go, prop::kDisabled); }

void SoakGame::runOnce(std::size_t least, std::size_t most, const char* what) {
    const long long boxesBefore = boxes_;
    const std::size_t delivered = program_.loop().runUntilIdle();
    const std::size_t answers = answersArrived();
    // Input that came after a box's opener went to the box, in its own loop.
    if (boxes_ != boxesBefore) least = 1;
    if (delivered < least || delivered > most + answers) {
        throw Failure(std::string(what) + ": " + std::to_string(delivered) + " events delivered, expected " +
                      std::to_string(least) + " to " + std::to_string(most) +
                      (answers ? " and " + std::to_string(answers) + " of a box's answer" : std::string()));
    }
    boxUp_ = false;
}

void SoakGame::wait(std::chrono::milliseconds span) {
    const std::size_t delivered = stepper_.advance(span);
    if (delivered > answersArrived()) throw Failure("an event between two timer moments");
    boxUp_ = false;
}

// The box is answered a random time later, as a player reads it: mostly
// within two seconds, sometimes after a long while.
void SoakGame::answerBox(const std::string& title, const std::string& text) {
    platform_.messages().push_back({title, text});
    ++boxes_;
    boxUp_ = true;
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    const int ms = roll < 80 ? std::uniform_int_distribution<int>(0, 2000)(random_)
                             : std::uniform_int_distribution<int>(2000, 15000)(random_);
    const auto at = platform_.clock().now() + milliseconds(ms);
    boxAnsweredAt_ = at;
    if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
        platform_.postAt(at, {InputEvent::Type::Enter});
        answers_.push_back({at, 1, false});
        return;
    }
    // Where the program's box puts OK for this text: beside the coin total.
    MessageBoxWindow box(title, text, program_.window().frame(), platform_.text(), platform_.clock(),
                         platform_.images(), program_.window().screenRect(标签_游戏币总数));
    const Rect ok = box.window().screenRect(按钮_确定);
    const int x = ok.x + ok.width / 2, y = ok.y + ok.height / 2;
    platform_.postAt(at, {InputEvent::Type::MouseMove, x, y});
    platform_.postAt(at, {InputEvent::Type::MouseDown, x, y});
    platform_.postAt(at, {InputEvent::Type::MouseUp, x, y});
    answers_.push_back({at, 3, true});
    platform_.postAt(at + kMissedClickShows, {InputEvent::Type::MouseMove, x, y});
    answers_.push_back({at + kMissedClickShows, 1, false});
}

std::size_t SoakGame::answersArrived() {
    const auto now = platform_.clock().now();
    std::size_t events = 0;
    for (const Answer& answer : answers_) {
        if (answer.at > now) continue;
        events += answer.events;
        if (answer.isClick && now >= answer.at + kMissedClickShows)
            throw Failure("a click on the box's OK button did not close it");
    }
    std::erase_if(answers_, [now](const Answer& answer) { return answer.at <= now; });
    return events;
}

void SoakGame::flushAudio(bool playOut) {
    Mixer& mixer = program_.sound().mixer();
    HeadlessAudioDevice& device = platform_.audioDevice();
    ++flushes_;
    if (playOut) {
        ++playedOut_;
        // A second at a time (longer than either sound) until every voice has
        // ended. The soak renders at moments of its own, not in step with the
        // game's clock, so a voice may be placed a little after the first
        // second; ten seconds is more than any sound of the game lasts.
        for (int second = 0; second < 10 && (second == 0 || mixer.liveVoices() != 0); ++second)
            (void)device.render(kMixRate);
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

void SoakGame::check(bool oneInput) {
    auto& boxes = platform_.messages();
    for (const auto& box : boxes) ledger_->boxShown(box.title, box.text);
    boxes.clear();
    // What the program tells a page in words is judged by the news tests;
    // kept here it would only pile up for the length of the soak.
    platform_.news().clear();
    const std::string problem = ledger_->step(program_.window(), oneInput);
    if (!problem.empty()) throw Failure(problem);
}

}  // namespace soak
