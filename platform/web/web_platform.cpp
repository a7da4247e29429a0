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
    bool tall = false;       // the upright phone's arrangement is shown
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
    WindowPtr window(SDL_CreateWindow(settings.titleUtf8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      settings.clientWidth, settings.clientHeight, SDL_WINDOW_HIDDEN));
    if (!window) throw PlatformError(std::string("cannot open the canvas: ") + SDL_GetError());
    c.window = std::move(window);
    c.windowId = SDL_GetWindowID(c.window.get());
    tellPageGroundColour(settings.groundColour);
    sizeCanvas(settings.clientWidth, settings.clientHeight);
    listenForWakingInput();
    listenForScreenChanges();
}

// The canvas holds the client area at the scale the page's room calls for
// now; the last frame goes with the old size, and the program paints afresh.
// An arrangement taller than wide is the upright phone's, which stands under
// the page's bar (a box keeps the window in the arrangement it was shown on,
// whatever the screen says meanwhile).
void WebPlatform::sizeCanvas(int clientWidth, int clientHeight) {
    Canvas& c = *canvas_;
    c.tall = clientHeight > clientWidth;
    c.scale = pageDrawingScale(clientWidth, clientHeight, c.tall, kLargestScale);
    const int width = c.scale * clientWidth, height = c.scale * clientHeight;
    c.presenter.reset();
    SDL_SetWindowSize(c.window.get(), width, height);
    c.mapping = {clientWidth, clientHeight, width, height};
    c.presenter = std::make_unique<WindowPresenter>(c.window.get(), width, height, nullptr);
    tellPageWindowOpened(c.tall);
}

ScreenForm WebPlatform::screenForm() const {
    return pageIsTallTouch() ? ScreenForm::TallTouch : ScreenForm::Wide;
}

void WebPlatform::refitWindow(int clientWidth, int clientHeight) {
    if (canvas_->window) sizeCanvas(clientWidth, clientHeight);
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
    if (takeScreenChange()) return InputEvent{InputEvent::Type::ScreenChanged};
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
