// The real desktop: one SDL2 window that shows the program's framebuffer,
// mouse, Esc and Enter input, the system arrow and hand pointers, SDL's
// plain message box for when the program cannot draw its own, the sound
// card and the machine's clocks.
//
// Index: construction (SDL video), the main window and its place, input and
// waiting, cursors, the plain message box, services.
//
// The constructor fails at once with PlatformError when there is no
// display. The window is fixed in size, centred on the screen by its whole
// frame, with a caption that has only the close box (told to the window
// manager on X11). When the screen changes size under it, it is fitted and
// placed again.
//
// Scale: on a scaled desktop (or when the player forces it) the program
// draws at a whole-number scale and the window is that many times larger;
// on a screen smaller than the game the frame is shrunk smoothly to fit.
// Either way mouse positions come back in the game's client coordinates.
// When the window lands on a screen of another resolution (on Windows, a
// monitor of another scale), the scale is chosen again (ScreenChanged).
//
// Full screen: F11 makes the window fill the screen, the game at the
// largest whole-number scale that fits (shrunk smoothly where even scale 1
// does not), centred, the rest in the game's ground colour; F11 again gives
// the window back as it was.
#pragma once

#include <memory>

#include "platform/desktop/desktop_comfort.h"
#include "platform/media/sdl_image_decoder.h"
#include "platform/media/ttf_text_renderer.h"
#include "platform/platform.h"
#include "platform/sdl_audio/sdl_audio_device.h"
#include "platform/system/steady_clock.h"

union SDL_Event;

class DesktopPlatform : public Platform {
public:
    // forcedScale: the player's scale (1 to kLargestScale), 0 to take the
    // desktop's. Throws PlatformError("cannot open the display: ...").
    // highContrast: the player asked for more contrast (--high-contrast),
    // whatever the desktop says.
    explicit DesktopPlatform(int forcedScale = 0, bool highContrast = false);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    void openWindow(const WindowSettings& settings) override;
    void showWindow() override;
    void present(const Image& framebuffer, std::span<const Rect> dirty) override;
    int drawingScale() const override;
    void refitWindow(int clientWidth, int clientHeight) override;

    std::optional<InputEvent> pollEvent() override;
    void waitForEvent(std::chrono::nanoseconds timeout) override;

    void setCursor(Cursor cursor) override;

    void showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) override;

    std::uint32_t millisecondsSinceBoot() const override;
    const Clock& clock() const override { return clock_; }
    ImageDecoder& images() override { return images_; }
    TextRenderer& text() override { return text_; }
    AudioDevice* audio() override { return &audio_; }
    bool prefersReducedMotion() const override { return comfort_.reducedMotion; }
    bool prefersMoreContrast() const override { return comfort_.moreContrast; }

private:
    std::optional<InputEvent> translate(const SDL_Event& event);
    void centreOnScreen();
    void fitToChangedScreen();
    void toggleFullScreen();
    void fillScreen(int width, int height);

    struct Desktop;
    std::unique_ptr<Desktop> desktop_;  // SDL video and its handles; goes last
    SteadyClock clock_;
    SdlImageDecoder images_;
    TtfTextRenderer text_{FontNotes::OnStandardError};
    SdlAudioDevice audio_;              // closes first
    DesktopComfort comfort_;            // read once, at start
};
