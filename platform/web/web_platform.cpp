#include "platform/web/web_platform.h"

#include <cstdio>
#include <utility>

#include <emscripten/emscripten.h>

#include "platform/sdl_window/sdl_window.h"
#include "platform/web/browser_wait.h"
#include "platform/web/web_page.h"

namespace {

// The browser's own alert, which waits for its OK like the desktop's box.
EM_JS(void, alertPlainMessage, (const char* title, const char* text), {
    alert(UTF8ToString(title) + "\n\n" + UTF8ToString(text));
});

}  // namespace

struct WebPlatform::Canvas {
    SdlWindow window{{}, "the canvas"};
    int scale = 1;
    bool tall = false;       // the upright phone's arrangement is shown
    PointerMapping mapping;
};

WebPlatform::WebPlatform() : canvas_(std::make_unique<Canvas>()) {}

WebPlatform::~WebPlatform() = default;

// The canvas takes the framebuffer's size in pixels; the page sets the size
// it is shown at.
void WebPlatform::openWindow(const WindowSettings& settings) {
    Canvas& c = *canvas_;
    c.window.open(settings.titleUtf8, settings.clientWidth, settings.clientHeight, "the canvas");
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
    if (c.scale > 1) askPageForSharpTwins();
    const int width = c.scale * clientWidth, height = c.scale * clientHeight;
    c.window.resize(width, height);
    c.mapping = {clientWidth, clientHeight, width, height};
    c.window.presentAt(width, height, nullptr);
    tellPageWindowOpened(c.tall);
}

ScreenForm WebPlatform::screenForm() const { return pageScreenForm(); }

void WebPlatform::placeOwnControls(const Rect& place) {
    const PointerMapping& m = canvas_->mapping;
    if (m.clientWidth > 0 && m.clientHeight > 0) tellPageOwnControlsPlace(place, m.clientWidth, m.clientHeight);
}

void WebPlatform::refitWindow(int clientWidth, int clientHeight) {
    if (canvas_->window.isOpen()) sizeCanvas(clientWidth, clientHeight);
}

void WebPlatform::showWindow() { canvas_->window.show(); }

void WebPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    if (!canvas_->window.presenter()) return;
    canvas_->window.present(framebuffer, dirty);
    slices_.over();
    tellPagePresented();
}

int WebPlatform::drawingScale() const { return canvas_->scale; }

std::optional<InputEvent> WebPlatform::pollEvent() {
    if (takePageMuteRequest()) return InputEvent{InputEvent::Type::Mute};
    // The page asked before ending the game (Esc never reaches the game
    // there): the answer closes it as the close box would.
    if (takePageEndRequest()) return InputEvent{InputEvent::Type::Close};
    if (takeScreenChange()) return InputEvent{InputEvent::Type::ScreenChanged};
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto input = canvas_->window.input(event, canvas_->mapping)) return input;
    return std::nullopt;
}

// Input that SDL has queued ends the wait before it starts.
void WebPlatform::waitForEvent(std::chrono::nanoseconds timeout) {
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    waitInBrowser(timeout);
}

void WebPlatform::setCursor(Cursor cursor) { canvas_->window.setCursor(cursor); }

void WebPlatform::showMuted(bool muted) { tellPageMuted(muted); }

void WebPlatform::tellNews(const GameNews& news) { tellPageNews(news); }

void WebPlatform::showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) {
    alertPlainMessage(titleUtf8.c_str(), textUtf8.c_str());
}

std::uint32_t WebPlatform::millisecondsSinceBoot() const { return pageMillisecondsSeed(); }

bool WebPlatform::prefersReducedMotion() const { return pagePrefersReducedMotion(); }
bool WebPlatform::prefersMoreContrast() const { return pagePrefersMoreContrast(); }
