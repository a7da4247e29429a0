// The desktop's twin for tests: an in-memory framebuffer, mouse and key
// events injected by the test (at once, or at a moment of the virtual
// clock), a virtual clock, and an audio device that is open but renders only
// when the test asks it to. Pictures and text are decoded and drawn by the
// real services, so the framebuffer holds what a player would see; message
// boxes are the program's own, drawn there too.
//
// When nothing is waiting and nothing can ever come (no input, none
// scripted, no timer), waiting presses Esc: it ends the game, or closes a
// message box nobody answered, instead of waiting for ever.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_player.h"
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
    // Moves the virtual clock on by the timeout, or to the next scripted
    // input if that comes first: waiting costs no time.
    void waitForEvent(std::chrono::nanoseconds timeout) override;
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    // Recorded in messages(); returns at once, as if OK had been pressed.
    void showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) override;
    std::uint32_t millisecondsSinceBoot() const override;
    const Clock& clock() const override { return clock_; }
    ImageDecoder& images() override;
    TextRenderer& text() override;
    AudioDevice* audio() override { return options_.audio ? &audio_ : nullptr; }

    // The test's side.
    void post(const InputEvent& event) { input_.push_back(event); }
    // Input that arrives once the virtual clock has reached the moment.
    void postAt(std::chrono::nanoseconds at, const InputEvent& event) { script_.emplace(at, event); }
    void moveTo(int x, int y) { post({InputEvent::Type::MouseMove, x, y}); }
    void pressAt(int x, int y) { post({InputEvent::Type::MouseDown, x, y}); }
    void releaseAt(int x, int y) { post({InputEvent::Type::MouseUp, x, y}); }
    void clickAt(int x, int y) { moveTo(x, y); pressAt(x, y); releaseAt(x, y); }
    VirtualClock& virtualClock() { return clock_; }
    HeadlessAudioDevice& audioDevice() { return audio_; }
    const Image& screen() const { return screen_; }   // what has been presented
    const WindowSettings& windowSettings() const { return settings_; }
    bool isShown() const { return shown_; }
    Cursor cursor() const { return cursor_; }
    // Every message box shown: the program's own boxes are added by whoever
    // watches the program (Program::onMessageBox), the plain ones here.
    std::vector<Message>& messages() { return messages_; }
    std::uint32_t bootMilliseconds = 123456;     // what the seed reads
    ScreenForm form;                             // what the screen is like; post ScreenChanged after a change

private:
    Options options_;
    VirtualClock clock_;
    std::unique_ptr<SdlImageDecoder> images_;
    std::unique_ptr<TtfTextRenderer> text_;
    HeadlessAudioDevice audio_;
    std::deque<InputEvent> input_;
    std::multimap<std::chrono::nanoseconds, InputEvent> script_;  // by the moment it arrives
    Image screen_;
    WindowSettings settings_;
    bool shown_ = false;
    Cursor cursor_ = Cursor::Arrow;
    std::vector<Message> messages_;
};
