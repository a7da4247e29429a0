// The SDL window the game is shown in, on the desktop and in the browser's
// canvas, with what every such window needs beside it: SDL's video, started
// with the platform's own hints and stopped after the window is gone; the
// system's arrow and hand pointers; and the presenter that shows the
// framebuffer in the window. The platform around it decides the window's
// size, place and scale and reads its own events. Included by the
// platforms' .cpp files only, as it brings SDL's headers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/platform.h"
#include "platform/sdl_window/image_sink.h"
#include "platform/sdl_window/sdl_input.h"
#include "platform/sdl_window/sdl_owners.h"
#include "platform/sdl_window/sdl_video.h"
#include "platform/sdl_window/window_presenter.h"

class SdlWindow {
public:
    // Starts SDL's video with the hints. what names the display for a
    // message: throws PlatformError("cannot open <what>: <SDL's reason>").
    SdlWindow(std::initializer_list<SdlVideo::Hint> hints, const char* what);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Makes the window, hidden, with the title and the size in SDL's
    // coordinates. what names the window for a message: throws
    // PlatformError("cannot open <what>: <SDL's reason>").
    void open(const std::string& titleUtf8, int width, int height, const char* what);
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* get() const { return window_.get(); }  // null until open()
    std::uint32_t id() const { return id_; }
    void show() const;
    // A new size for the window; the presenter goes with the old size, until
    // presentAt() makes one for the new.
    void resize(int width, int height);

    // A presenter for a framebuffer of the given size, in place of the one
    // before; sink may be null (SDL's window surface). Throws PlatformError
    // as WindowPresenter does.
    void presentAt(int width, int height, std::unique_ptr<ImageSink> sink);
    WindowPresenter* presenter() const { return presenter_.get(); }  // null until presentAt()
    void present(const Image& framebuffer, std::span<const Rect> dirty);

    // The input the SDL event makes for this window, if any.
    std::optional<InputEvent> input(const SDL_Event& event, const PointerMapping& mapping) const;

    // Sets the system pointer when it changes; where the video driver has
    // no system pointers the pointer stays as it is.
    void setCursor(Cursor cursor);

private:
    // Declared in the order they are made: each goes before what it needs.
    SdlVideo video_;
    CursorPtr arrow_;
    CursorPtr hand_;
    WindowPtr window_;
    std::unique_ptr<WindowPresenter> presenter_;  // draws into window_
    std::uint32_t id_ = 0;
    Cursor cursor_ = Cursor::Arrow;
};
