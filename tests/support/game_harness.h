// A whole game on the headless platform: the real program, the real layout,
// the real control model and compositor, with a virtual clock and clicks at
// screen coordinates. Tests move time with advance(), which steps through
// every timer event due on the way, so a spin runs in microseconds and to
// the exact millisecond.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "app/program.h"
#include "assets/assets.h"
#include "platform/headless/headless_platform.h"
#include "runtime/numbers.h"
#include "ui/main_window/controls.h"

class GameHarness {
public:
    struct SoundStart {
        long long atMs;
        bool coin;  // the coin sound; otherwise the step sound
    };

    explicit GameHarness(HeadlessPlatform::Options options = {}) : platform(options), program(platform) {
        // Every box is recorded; one that nobody answers is closed by the Esc
        // that the headless platform presses when nothing else can come.
        program.onMessageBox = [this](const std::string& title, const std::string& text) {
            platform.messages().push_back({title, text});
        };
        program.start();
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
    void advance(long long ms) {
        using namespace std::chrono;
        auto target = platform.clock().now() + milliseconds(ms);
        program.loop().runUntilIdle();
        for (;;) {
            auto next = window().timers().nextDue();
            if (!next || *next > target) break;
            moveClockTo(*next);
        }
        moveClockTo(target);
    }

    // The clock moves on; the sound played meanwhile is rendered and dropped.
    void moveClockTo(std::chrono::nanoseconds time) {
        platform.audioDevice().playFor(time - platform.clock().now());
        platform.virtualClock().set(time);
        program.loop().runUntilIdle();
    }

    Rect screenRect(ControlRef control) { return window().screenRect(static_cast<int>(control.control) - 1); }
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
    std::vector<SoundStart> sounds;
};
