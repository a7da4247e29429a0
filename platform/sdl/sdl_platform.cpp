#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/media/surface_pixels.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/window_presenter.h"
#include "platform/sdl/x11_window_hints.h"

using namespace std::chrono_literals;

namespace {

// SDL's video subsystem, held for the platform's life.
struct SdlVideo {
    SdlVideo() {
        // A coin game gives the screen saver no reason to stay away.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // Only a desktop will do: without one SDL would quietly fall back to
        // its invisible offscreen driver. SDL_VIDEODRIVER still overrides.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        // The framebuffer is copied to the window as it is; a renderer behind
        // the window surface would only make SDL recreate the window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw PlatformError(std::string("cannot open the display: ") + SDL_GetError());
    }
    ~SdlVideo() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

void setIcon(SDL_Window* window, const std::vector<Image>& icons) {
    if (icons.empty()) return;
    SurfacePtr icon(surfaceFromImage(icons.front()));
    if (icon) SDL_SetWindowIcon(window, icon.get());  // SDL keeps a copy
}

}  // namespace

struct SdlPlatform::Desktop {
    SdlVideo video;
    // Null where the video driver has no system pointers; then the pointer
    // simply stays as it is.
    CursorPtr arrow{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)};
    CursorPtr hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
    WindowPtr window;
    std::unique_ptr<WindowPresenter> presenter;  // draws into window
    std::uint32_t windowId = 0;
    bool placedByFrame = false;  // centred once the frame's size was known

    SDL_Cursor* cursorFor(Cursor c) const { return c == Cursor::Hand ? hand.get() : arrow.get(); }
};

// ---- Construction -------------------------------------------------------

SdlPlatform::SdlPlatform() : desktop_(std::make_unique<Desktop>()) {
    // The game plays on without a font, its numbers unseen; the player
    // should know why.
    if (!text_.hasFont(TextFace::Heavy))
        std::fprintf(stderr, "lumeko: no font found (fontconfig offers none of: %s); the labels show no text\n",
                     TtfTextRenderer::wanted(TextFace::Heavy).c_str());
}

SdlPlatform::~SdlPlatform() {
    desktop_->presenter.reset();  // before the window it draws into
}

// ---- The main window and its place --------------------------------------

void SdlPlatform::openWindow(const WindowSettings& settings) {
    WindowPtr window(SDL_CreateWindow(settings.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.clientWidth, settings.clientHeight, SDL_WINDOW_HIDDEN));
    if (!window) throw PlatformError(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), settings.clientWidth, settings.clientHeight);
    SDL_SetWindowMaximumSize(window.get(), settings.clientWidth, settings.clientHeight);
    setIcon(window.get(), settings.icons);
    // SDL may recreate the native window when it first makes the window
    // surface, which would lose the hints; so the surface comes first.
    auto presenter = std::make_unique<WindowPresenter>(window.get(), settings.clientWidth, settings.clientHeight);
    setWindowManagerHints(window.get(), WindowRole::Main);
    setWindowIcons(window.get(), settings.icons);
    desktop_->windowId = SDL_GetWindowID(window.get());
    desktop_->window = std::move(window);
    desktop_->presenter = std::move(presenter);
}

void SdlPlatform::showWindow() {
    if (!desktop_->window) return;
    SDL_ShowWindow(desktop_->window.get());
    centreOnScreen();
    SDL_RaiseWindow(desktop_->window.get());
}

// SDL centres the client area; a player sees the whole frame, caption and
// borders included, so that is what is centred once the window manager has
// said how large its frame is (it may say so only after the window shows).
void SdlPlatform::centreOnScreen() {
    SDL_Window* window = desktop_->window.get();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (desktop_->placedByFrame || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return;  // no frame, or not known yet
    SDL_Rect screen;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const int outerWidth = left + width + right, outerHeight = top + height + bottom;
    const int x = screen.x + std::max(0, (screen.w - outerWidth) / 2) + left;
    const int y = screen.y + std::max(0, (screen.h - outerHeight) / 2) + top;
    SDL_SetWindowPosition(window, x, y);
    desktop_->placedByFrame = true;
}

void SdlPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    if (desktop_->presenter) desktop_->presenter->present(framebuffer, dirty);
}

// ---- Input and waiting --------------------------------------------------

std::optional<InputEvent> SdlPlatform::pollEvent() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto input = translate(event)) return input;
    return std::nullopt;
}

// Only the main window's mouse (left button), Esc, Enter and close matter;
// the exposed window is repainted here and nothing else is passed on.
std::optional<InputEvent> SdlPlatform::translate(const SDL_Event& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        return InputEvent{Type::Close};
    case SDL_WINDOWEVENT:
        if (event.window.windowID != desktop_->windowId) return std::nullopt;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            if (desktop_->presenter) desktop_->presenter->repaint();
            centreOnScreen();
        }
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return InputEvent{Type::Close};
        // A pointer that leaves the window is over none of its buttons.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) return InputEvent{Type::MouseMove, -1, -1};
        return std::nullopt;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != desktop_->windowId) return std::nullopt;
        return InputEvent{Type::MouseMove, event.motion.x, event.motion.y};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != desktop_->windowId || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp, event.button.x,
                          event.button.y};
    case SDL_KEYDOWN:
        // A held key repeats; only the first press counts, so that the
        // repeats of an Esc that closed a message box do not close the game.
        if (event.key.windowID != desktop_->windowId || event.key.repeat) return std::nullopt;
        switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE: return InputEvent{Type::Escape};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return InputEvent{Type::Enter};
        default: return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

// SDL waits in whole milliseconds; the rest of a timeout is slept on the
// monotonic clock, and only when no event came meanwhile.
void SdlPlatform::waitForEvent(std::chrono::nanoseconds timeout) {
    if (timeout < 0ns) {
        SDL_WaitEvent(nullptr);
        return;
    }
    std::chrono::nanoseconds deadline = clock_.now() + timeout;
    auto wholeMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeout);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(wholeMilliseconds.count(), INT32_MAX))))
        return;
    if (clock_.now() < deadline) sleepUntil(deadline);
}

// ---- Cursors --------------------------------------------------------------

void SdlPlatform::setCursor(Cursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (SDL_Cursor* system = desktop_->cursorFor(cursor)) SDL_SetCursor(system);
}

// ---- The plain message box ------------------------------------------------

// SDL's box waits on its own; where even that cannot be shown, the player
// reads it on the standard error. The game goes on as if OK had been pressed.
void SdlPlatform::showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, titleUtf8.c_str(), textUtf8.c_str(),
                                 desktop_->window.get()) != 0)
        std::fprintf(stderr, "lumeko: %s %s\n", titleUtf8.c_str(), textUtf8.c_str());
}

// ---- Services -------------------------------------------------------------

std::uint32_t SdlPlatform::millisecondsSinceBoot() const { return SteadyClock::millisecondsSinceBoot(); }
