// The browser: the same SDL2, built for WebAssembly, draws the program's
// framebuffer into the page's canvas, reads the mouse, touch (as mouse
// events) and Esc and Enter, and carries the sound to Web Audio.
//
// The canvas is the window and the tab's title the window's title. The page
// (page/page.js) fits the canvas to the browser's window at the game's
// aspect, and has the speaker and full-screen buttons and the F11 key of its
// own; the framebuffer is drawn at the whole-number scale the window's
// room and the device's pixel ratio call for, chosen again whenever either
// changes (ScreenChanged), and pointer positions come back in the game's
// client coordinates at any size. On a phone held upright the page asks for
// the arrangement made for it (screenForm). Waiting hands the browser its turn until a timer is due or input
// comes (browser_wait.h); the page uses no CPU while the game waits.
#pragma once

#include <memory>

#include "platform/media/sdl_image_decoder.h"
#include "platform/media/ttf_text_renderer.h"
#include "platform/platform.h"
#include "platform/system/steady_clock.h"
#include "platform/web/start_slices.h"
#include "platform/web/web_audio_device.h"

class WebPlatform : public Platform {
public:
    // Throws PlatformError("cannot open the canvas: ...").
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    void openWindow(const WindowSettings& settings) override;
    void showWindow() override;
    void present(const Image& framebuffer, std::span<const Rect> dirty) override;
    int drawingScale() const override;
    ScreenForm screenForm() const override;
    void refitWindow(int clientWidth, int clientHeight) override;
    void placeOwnControls(const Rect& place) override;

    std::optional<InputEvent> pollEvent() override;
    void waitForEvent(std::chrono::nanoseconds timeout) override;

    void setCursor(Cursor cursor) override;
    void showMuted(bool muted) override;
    void tellNews(const GameNews& news) override;

    void showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) override;

    std::uint32_t millisecondsSinceBoot() const override;
    const Clock& clock() const override { return clock_; }
    ImageDecoder& images() override { return slicedImages_; }
    TextRenderer& text() override { return slicedText_; }
    AudioDevice* audio() override { return &audio_; }
    bool prefersReducedMotion() const override;
    bool prefersMoreContrast() const override;

private:
    struct Canvas;
    void sizeCanvas(int clientWidth, int clientHeight);
    std::unique_ptr<Canvas> canvas_;  // SDL video and its handles; goes last
    SteadyClock clock_;
    SdlImageDecoder images_;
    TtfTextRenderer text_;
    StartSlices slices_;              // until the first frame
    SlicedImageDecoder slicedImages_{images_, slices_};
    SlicedTextRenderer slicedText_{text_, slices_};
    WebAudioDevice audio_;            // closes first
};
