/*
 * Owns the SDL window and its presenter and passes frames and input through. open() makes the new
 * window before it drops the presenter, so a failed open keeps the old window. resize() and
 * presentAt() drop the presenter before the window changes, and present() does nothing until
 * presentAt() has made a new one.
 */
#include "platform/sdl_window/sdl_window.h"

#include <utility>

SdlWindow::SdlWindow(std::initializer_list<SdlVideo::Hint> hints, const char* what)
    : video_(hints, what),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

void SdlWindow::open(const std::string& titleUtf8, int width, int height, const char* what) {
    WindowPtr window(SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                      height, SDL_WINDOW_HIDDEN));
    if (!window) throw PlatformError(std::string("cannot open ") + what + ": " + SDL_GetError());
    presenter_.reset();
    window_ = std::move(window);
    id_ = SDL_GetWindowID(window_.get());
}

void SdlWindow::show() const {
    if (window_) SDL_ShowWindow(window_.get());
}

void SdlWindow::resize(int width, int height) {
    presenter_.reset();
    SDL_SetWindowSize(window_.get(), width, height);
}

void SdlWindow::presentAt(int width, int height, std::unique_ptr<ImageSink> sink) {
    presenter_.reset();
    presenter_ = std::make_unique<WindowPresenter>(window_.get(), width, height, std::move(sink));
}

void SdlWindow::present(const Image& framebuffer, std::span<const Rect> dirty) {
    if (presenter_) presenter_->present(framebuffer, dirty);
}

std::optional<InputEvent> SdlWindow::input(const SDL_Event& event, const PointerMapping& mapping) const {
    return inputFromSdl(event, id_, mapping);
}

void SdlWindow::setCursor(Cursor cursor) {
    // cursor_ changes even when the system pointer is null, so a missing pointer is not asked for
    // again.
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (SDL_Cursor* system = cursor == Cursor::Hand ? hand_.get() : arrow_.get()) SDL_SetCursor(system);
}
