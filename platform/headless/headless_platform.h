// The desktop's twin for tests and benchmarks: an in-memory framebuffer,
// mouse and key events injected by the caller (at once, or at a moment of
// the clock), a clock, and an audio device that is open but renders only
// when the caller asks it to. Pictures and text are decoded and drawn by the
// real services, so the framebuffer holds what a player would see; message
// boxes are the program's own, drawn there too.
//
// The clock is a virtual one that jumps to the next moment anything happens
// (tests), or the machine's, on which waiting really sleeps (benchmarks,
// which may send the sound to a real device instead).
//
// The platform never plays the player's part. When nothing is waiting and
// nothing can ever come (no input, none scripted, no timer), waiting throws
// NothingMoreCanHappen: a script that left a message box unanswered, or the
// game unfinished, fails and says so instead of waiting for ever.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/sound_player.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/virtual_clock.h"
#include "platform/platform.h"

class SdlImageDecoder;
class TtfTextRenderer;

// Keeps the mixer it is opened with; a test pulls audio by render().
class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(bool available = true) : available_(available) {}
    bool open(Mixer& mixer) override;
    void close() override { mixer_ = nullptr; }
    // Renders frames of interleaved stereo as the device callback would.
    std::vector<std::int16_t> render(int frames);
    // Plays on for a stretch of virtual time, as a device would in the
    // background, and throws the sound away: voices end and are freed.
    void playFor(std::chrono::nanoseconds time);

private:
    bool available_;
    double pendingFrames_ = 0;
    std::vector<std::int16_t> scratch_;
    Mixer* mixer_ = nullptr;  // not owned
};

// Waiting when nothing more can happen: the script ran out with a box up,
// or with the game still running.
class NothingMoreCanHappen : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class HeadlessPlatform : public Platform {
public:
    // A message box that was shown: the program's own, or the plain one.
    struct Message {
        std::string title;  // UTF-8
        std::string text;   // UTF-8
    };

    struct Options {
        bool audio = true;          // false: no audio device at all
        bool windowFails = false;   // openWindow throws, as with no display
        ScreenForm form = ScreenForm::Wide;  // what the screen is like at start
        HeadlessClock* clock = nullptr;      // the clock to run on; null: the platform's own virtual one
        AudioDevice* audioDevice = nullptr;  // where sound goes; null: the headless device
        bool reducedMotion = false;          // what the player asked the desktop for
        bool moreContrast = false;
    };

    HeadlessPlatform();
    explicit HeadlessPlatform(Options options);
    ~HeadlessPlatform() override;

    void openWindow(const WindowSettings& settings) override;
    void showWindow() override { shown_ = true; }
    ScreenForm screenForm() const override { return form; }
    void refitWindow(int clientWidth, int clientHeight) override;
    void present(const Image& framebuffer, std::span<const Rect> dirty) override;
    std::optional<InputEvent> pollEvent() override;
    // Waits on the clock for the timeout, or until the next scripted input
    // if that comes first: on the virtual clock waiting costs no time.
    // Throws NothingMoreCanHappen when there is neither.
    void waitForEvent(std::chrono::nanoseconds timeout) override;
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    void tellNews(const GameNews& news) override { news_.push_back(news); }
    // Recorded in messages(); returns at once, as if OK had been pressed.
    void showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) override;
    std::uint32_t millisecondsSinceBoot() const override;
    const Clock& clock() const override { return clock_; }
    ImageDecoder& images() override;
    TextRenderer& text() override;
    AudioDevice* audio() override;
    bool prefersReducedMotion() const override { return options_.reducedMotion; }
    bool prefersMoreContrast() const override { return options_.moreContrast; }

    // The test's side.
    void post(const InputEvent& event) { input_.push_back(event); }
    // Input that arrives once the clock has reached the moment.
    void postAt(std::chrono::nanoseconds at, const InputEvent& event) { script_.emplace(at, event); }
    void moveTo(int x, int y) { post({InputEvent::Type::MouseMove, x, y}); }
    void pressAt(int x, int y) { post({InputEvent::Type::MouseDown, x, y}); }
    void releaseAt(int x, int y) { post({InputEvent::Type::MouseUp, x, y}); }
    void clickAt(int x, int y) { moveTo(x, y); pressAt(x, y); releaseAt(x, y); }
    void clickAt(std::chrono::nanoseconds at, int x, int y);
    // Says whether a message box waits for its answer, for the failure when
    // nothing more can happen; set by whoever runs the program, which knows
    // its boxes (EventLoop::inModal).
    std::function<bool()> boxWaiting;
    // The platform's own virtual clock, which it runs on unless Options
    // named another.
    VirtualClock& virtualClock() { return virtualClock_; }
    HeadlessAudioDevice& audioDevice() { return audio_; }
    const Image& screen() const { return screen_; }   // what has been presented
    std::size_t presents() const { return presents_; }  // how often
    const WindowSettings& windowSettings() const { return settings_; }
    bool isShown() const { return shown_; }
    Cursor cursor() const { return cursor_; }
    // Every message box shown: the program's own boxes are added by whoever
    // watches the program (Program::onMessageBox), the plain ones here.
    std::vector<Message>& messages() { return messages_; }
    // Everything the program told of what the game shows, in order.
    std::vector<GameNews>& news() { return news_; }
    std::uint32_t bootMilliseconds = 123456;     // what the seed reads
    ScreenForm form;                             // what the screen is like; post ScreenChanged after a change

private:
    Options options_;
    VirtualClock virtualClock_;
    HeadlessClock& clock_;
    std::unique_ptr<SdlImageDecoder> images_;
    std::unique_ptr<TtfTextRenderer> text_;
    HeadlessAudioDevice audio_;
    std::deque<InputEvent> input_;
    std::multimap<std::chrono::nanoseconds, InputEvent> script_;  // by the moment it arrives
    Image screen_;
    std::size_t presents_ = 0;
    WindowSettings settings_;
    bool shown_ = false;
    Cursor cursor_ = Cursor::Arrow;
    std::vector<Message> messages_;
    std::vector<GameNews> news_;
};
