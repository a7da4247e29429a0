// The real desktop: one SDL2 window that shows the program's framebuffer,
// mouse and Esc input, the system arrow and hand pointers, a modal message
// box of the program's own, the sound card and the machine's clocks.
//
// Index: construction (SDL video), the main window, presenting, input and
// waiting, cursors, the message box, services.
//
// The constructor fails at once with PlatformError when there is no
// display. The window is fixed in size, centred on the screen, with a
// caption that has only the close box (told to the window manager on X11).
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/steady_clock.h"
#include "platform/sdl/ttf_text_renderer.h"

union SDL_Event;
class MessageBoxWindow;

class SdlPlatform : public Platform {
public:
    SdlPlatform();  // throws PlatformError("cannot open the display: ...")
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void openWindow(const WindowSettings& settings) override;
    void showWindow() override;
    void present(const Image& framebuffer, std::span<const Rect> dirty) override;

    std::optional<InputEvent> pollEvent() override;
    void waitForEvent(std::chrono::nanoseconds timeout) override;

    void setCursor(Cursor cursor) override;

    int messageBox(const std::string& titleUtf8, const std::string& textUtf8, const ModalPump& pump) override;

    std::uint32_t millisecondsSinceBoot() const override;
    const Clock& clock() const override { return clock_; }
    ImageDecoder& images() override { return images_; }
    TextRenderer& text() override { return text_; }
    AudioDevice* audio() override { return &audio_; }

private:
    std::optional<InputEvent> translate(const SDL_Event& event);
    void runModal(MessageBoxWindow& box, const ModalPump& pump);
    void handleWhileModal(const SDL_Event& event);  // a main-window event while a box is up
    void repaint();                                  // the whole window from shown_
    TtfTextRenderer& dialogText();

    struct Desktop;
    std::unique_ptr<Desktop> desktop_;  // SDL video and its handles; goes last
    SteadyClock clock_;
    SdlImageDecoder images_;
    TtfTextRenderer text_;
    std::unique_ptr<TtfTextRenderer> dialogText_;  // made for the first message box
    Image shown_;                       // what the window shows, kept for repaints
    Cursor cursor_ = Cursor::Arrow;
    SdlAudioDevice audio_;              // closes first
};
