#include "platform/web/web_platform.h"

#include <cstdio>
#include <utility>

#include <emscripten/emscripten.h>

#include "platform/sdl/desktop_scale.h"
#include "platform/sdl/image_sink.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/window_presenter.h"
#include "platform/web/browser_wait.h"
#include "platform/web/web_page.h"

namespace {

// The browser's own alert, which waits for its OK like the desktop's box.
EM_JS(void, alertPlainMessage, (const char* title, const char* text), {
    alert(UTF8ToString(title) + "\n\n" + UTF8ToString(text));
});

}  // namespace

struct WebPlatform::Canvas {
    SdlVideo video{{}, "the canvas"};
    CursorPtr arrow{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)};
    CursorPtr hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
    WindowPtr window;
    std::unique_ptr<WindowPresenter> presenter;  // draws into window
    std::uint32_t windowId = 0;
    int scale = 1;
    PointerMapping mapping;
};

WebPlatform::WebPlatform() : canvas_(std::make_unique<Canvas>()) {}

WebPlatform::~WebPlatform() {
    canvas_->presenter.reset();  // before the window it draws into
}

// The canvas takes the framebuffer's size in pixels; the page sets the size
// it is shown at.
void WebPlatform::openWindow(const WindowSettings& settings) {
    Canvas& c = *canvas_;
    const int width = settings.clientWidth, height = settings.clientHeight;
    c.scale = pageDrawingScale(width, height, kLargestScale);
    WindowPtr window(SDL_CreateWindow(settings.titleUtf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      c.scale * width, c.scale * height, SDL_WINDOW_HIDDEN));
    if (!window) throw PlatformError(std::string("cannot open the canvas: ") + SDL_GetError());
    c.window = std::move(window);
    c.windowId = SDL_GetWindowID(c.window.get());
    c.mapping = {width, height, c.scale * width, c.scale * height};
    c.presenter = std::make_unique<WindowPresenter>(c.window.get(), c.scale * width, c.scale * height, nullptr);
    listenForWakingInput();
    tellPageGroundColour(settings.groundColour);
    tellPageWindowOpened();
}

void WebPlatform::showWindow() {
    if (canvas_->window) SDL_ShowWindow(canvas_->window.get());
}

void WebPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    if (!canvas_->presenter) return;
    canvas_->presenter->present(framebuffer, dirty);
    tellPagePresented();
}

int WebPlatform::drawingScale() const { return canvas_->scale; }

std::optional<InputEvent> WebPlatform::pollEvent() {
    if (takePageMuteRequest()) return InputEvent{InputEvent::Type::Mute};
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto input = inputFromSdl(event, canvas_->windowId, canvas_->mapping)) return input;
    return std::nullopt;
}

// Input that SDL has queued ends the wait before it starts.
void WebPlatform::waitForEvent(std::chrono::nanoseconds timeout) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    waitInBrowser(timeout);
}

void WebPlatform::setCursor(Cursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (SDL_Cursor* system = cursor == Cursor::Hand ? canvas_->hand.get() : canvas_->arrow.get())
        SDL_SetCursor(system);
}

void WebPlatform::showMuted(bool muted) { tellPageMuted(muted); }

void WebPlatform::showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) {
    alertPlainMessage(titleUtf8.c_str(), textUtf8.c_str());
}

std::uint32_t WebPlatform::millisecondsSinceBoot() const { return pageMillisecondsSeed(); }
