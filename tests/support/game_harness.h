// A whole game on the headless platform: the real program, the real layout,
// the real control model and compositor, with a virtual clock and clicks at
// screen coordinates. Tests move time with advance(), or step it timer by
// timer with stepper.toNextTimer(), so a spin runs in microseconds and to the
// exact millisecond.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "assets/assets.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/clock_stepper.h"
#include "text/numbers.h"
#include "ui/control_ref.h"
#include "ui/main_window/controls.h"

// How a failure names a control.
inline void PrintTo(const ControlRef& ref, std::ostream* out) { *out << "control " << ref.control; }

class GameHarness {
public:
    static constexpr std::chrono::milliseconds kAnswerDelay{1000};  // a player reading the box

    struct SoundStart {
        long long atMs;
        bool coin;  // the coin sound; otherwise the step sound
    };

    explicit GameHarness(HeadlessPlatform::Options options = {})
        : platform(options), program(platform), stepper(platform, program) {
        // Every box is recorded. The test answers it with input scripted on
        // the clock; one it forgot fails the test, with a box waiting.
        program.onMessageBox = [this](const std::string& title, const std::string& text) {
            platform.messages().push_back({title, text});
            if (answersEveryBox_) answerBox();
        };
        platform.boxWaiting = [this] { return program.loop().inModal(); };
        program.start();
        // The sound played while the clock moves on is rendered and dropped.
        stepper.onMove = [this](std::chrono::nanoseconds span) { platform.audioDevice().playFor(span); };
        program.sound().onStarted = [this](std::span<const std::uint8_t> wav) {
            sounds.push_back({nowMs(), wav.data() == assets::coinSound().data()});
        };
    }

    PropertyAccess& controls() { return program.window(); }
    Window& window() { return program.window(); }
    GameState& state() { return program.state(); }

    long long nowMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(platform.clock().now()).count();
    }

    // Delivers what is waiting now, then moves the clock ms on, stopping at
    // every due timer on the way.
    void advance(long long ms) { stepper.advance(std::chrono::milliseconds(ms)); }

    Rect screenRect(ControlRef control) { return window().screenRect(control); }
    std::pair<int, int> centreOf(ControlRef control) {
        Rect r = screenRect(control);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A click at the centre of a control: move there, press, release.
    void click(ControlRef control, int times = 1) {
        auto [x, y] = centreOf(control);
        for (int i = 0; i < times; ++i) platform.clickAt(x, y);
        program.loop().runUntilIdle();
    }

    // The player's answer to the box that the next action brings up: the
    // key, a moment later on the clock. The box waits for it in its own
    // loop, while the game's timers run on.
    void answerBox(InputEvent::Type key = InputEvent::Type::Enter, std::chrono::milliseconds after = kAnswerDelay) {
        platform.postAt(platform.clock().now() + after, {key});
    }

    // A player who answers every box from now on with Enter, a moment after
    // it comes up: for games whose boxes cannot be foreseen.
    void answerEveryBox() { answersEveryBox_ = true; }

    Text text(ControlRef label) { return readText(controls(), label); }
    std::string utf8(ControlRef label) { return gbkToUtf8(text(label)); }
    bool visible(ControlRef control) { return readBool(controls(), control, prop::kVisible); }
    int period(ControlRef timer) { return readInt(controls(), timer, prop::kPeriod); }
    void setText(ControlRef label, const char* utf8Text) { writeText(controls(), label, utf8ToGbk(utf8Text)); }
    double amount(ControlRef label) { return textToNumber(text(label)); }

    // What a player sees at a point of the window (0xRRGGBB).
    std::uint32_t pixel(int x, int y) const { return platform.screen().at(x, y) & 0xFFFFFF; }

    HeadlessPlatform platform;
    Program program;
    ClockStepper stepper;
    std::vector<SoundStart> sounds;

private:
    bool answersEveryBox_ = false;
};
