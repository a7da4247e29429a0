// A platform for measuring the real event loop on the real clock: time is
// the machine's monotonic clock, waiting really sleeps (clock_nanosleep to
// the deadline), frames are presented nowhere, and input comes from a script
// of events each due at a moment of that clock. Pictures and text are
// decoded and drawn by the real services, and sound goes to SDL's audio
// device (whichever driver SDL_AUDIODRIVER names), so the program does all
// the work it does on a desktop except the copy to a window.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_audio/sdl_audio_device.h"
#include "platform/system/steady_clock.h"

class SdlImageDecoder;
class TtfTextRenderer;

class SleepingPlatform : public Platform {
public:
    enum class Sound { Device, None };

    explicit SleepingPlatform(Sound sound);
    ~SleepingPlatform() override;

    void openWindow(const WindowSettings& settings) override { settings_ = settings; }
    void showWindow() override {}
    void present(const Image&, std::span<const Rect>) override { ++presents_; }
    std::optional<InputEvent> pollEvent() override;
    // Sleeps until the timeout has passed or the next scripted event is due.
    // With no timer and no script left nothing can ever come, so Esc is
    // pressed: it closes a message box, or the window.
    void waitForEvent(std::chrono::nanoseconds timeout) override;
    void setCursor(Cursor) override {}
    void showPlainMessage(const std::string&, const std::string&) override {}
    std::uint32_t millisecondsSinceBoot() const override { return SteadyClock::millisecondsSinceBoot(); }
    const Clock& clock() const override { return clock_; }
    ImageDecoder& images() override;
    TextRenderer& text() override;
    AudioDevice* audio() override;

    // The script: the event is delivered once the clock has reached at.
    void post(std::chrono::nanoseconds at, const InputEvent& event);
    void clickAt(std::chrono::nanoseconds at, int x, int y);
    std::size_t presents() const { return presents_; }

private:
    Sound sound_;
    SteadyClock clock_;
    std::unique_ptr<SdlImageDecoder> images_;
    std::unique_ptr<TtfTextRenderer> text_;
    SdlAudioDevice audio_;
    std::multimap<std::chrono::nanoseconds, InputEvent> script_;
    WindowSettings settings_;
    std::size_t presents_ = 0;
};
