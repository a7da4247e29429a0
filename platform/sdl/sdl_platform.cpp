#include "platform/sdl/sdl_platform.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/sdl/message_box_window.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/surface_pixels.h"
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

// The window an input or window event belongs to; 0 for other events.
std::uint32_t windowOf(const SDL_Event& event) {
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_KEYDOWN: case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    default: return 0;
    }
}

void sleepUntil(std::chrono::nanoseconds monotonic) {
    timespec until{static_cast<time_t>(monotonic / 1s), static_cast<long>((monotonic % 1s).count())};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

struct SdlPlatform::Desktop {
    SdlVideo video;
    // Null where the video driver has no system pointers; then the pointer
    // simply stays as it is.
    CursorPtr arrow{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)};
    CursorPtr hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
    WindowPtr window;
    std::uint32_t windowId = 0;

    SDL_Cursor* cursorFor(Cursor c) const { return c == Cursor::Hand ? hand.get() : arrow.get(); }
};

// ---- Construction -------------------------------------------------------

SdlPlatform::SdlPlatform() : desktop_(std::make_unique<Desktop>()) {}

SdlPlatform::~SdlPlatform() = default;

// ---- The main window ----------------------------------------------------

void SdlPlatform::openWindow(const WindowSettings& settings) {
    WindowPtr window(SDL_CreateWindow(settings.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.clientWidth, settings.clientHeight, SDL_WINDOW_HIDDEN));
    if (!window) throw PlatformError(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), settings.clientWidth, settings.clientHeight);
    SDL_SetWindowMaximumSize(window.get(), settings.clientWidth, settings.clientHeight);
    setIcon(window.get(), settings.icons);
    // SDL may recreate the native window when it first makes the window
    // surface, which would lose the hints; so the surface comes first.
    if (!SDL_GetWindowSurface(window.get()))
        throw PlatformError(std::string("cannot draw into the window: ") + SDL_GetError());
    setWindowManagerHints(window.get(), WindowRole::Main);
    setWindowIcons(window.get(), settings.icons);
    desktop_->windowId = SDL_GetWindowID(window.get());
    desktop_->window = std::move(window);
    shown_ = Image{settings.clientWidth, settings.clientHeight,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(settings.clientWidth) * settings.clientHeight, rgb(0, 0, 0))};
}

void SdlPlatform::showWindow() {
    if (!desktop_->window) return;
    SDL_ShowWindow(desktop_->window.get());
    SDL_RaiseWindow(desktop_->window.get());
}

// ---- Presenting ---------------------------------------------------------

// The dirty area is copied twice: into shown_, which survives anything the
// window surface goes through, and from there onto the window.
void SdlPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    if (!desktop_->window || framebuffer.width != shown_.width || framebuffer.height != shown_.height) return;
    for (const Rect& rect : dirty) {
        Rect area = rect.intersected({0, 0, shown_.width, shown_.height});
        for (int y = area.y; y < area.bottom(); ++y) {
            std::size_t start = static_cast<std::size_t>(y) * shown_.width + area.x;
            std::copy_n(framebuffer.pixels.begin() + start, area.width, shown_.pixels.begin() + start);
        }
    }
    presentToWindow(desktop_->window.get(), shown_, dirty);
}

void SdlPlatform::repaint() {
    if (desktop_->window) presentToWindow(desktop_->window.get(), shown_, {0, 0, shown_.width, shown_.height});
}

// ---- Input and waiting --------------------------------------------------

std::optional<InputEvent> SdlPlatform::pollEvent() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto input = translate(event)) return input;
    return std::nullopt;
}

// Only the main window's mouse (left button), Esc and close matter; the
// exposed window is repainted here and nothing else is passed on.
std::optional<InputEvent> SdlPlatform::translate(const SDL_Event& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        return InputEvent{Type::Close};
    case SDL_WINDOWEVENT:
        if (event.window.windowID != desktop_->windowId) return std::nullopt;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) repaint();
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
        // A held Esc repeats; only the first press closes, so that the repeats
        // of an Esc that closed a message box do not close the game too.
        if (event.key.windowID != desktop_->windowId || event.key.repeat ||
            event.key.keysym.scancode != SDL_SCANCODE_ESCAPE)
            return std::nullopt;
        return InputEvent{Type::Escape};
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

// ---- The message box ------------------------------------------------------

TtfTextRenderer& SdlPlatform::dialogText() {
    if (!dialogText_) dialogText_ = std::make_unique<TtfTextRenderer>(TtfTextRenderer::Face::Chinese);
    return *dialogText_;
}

int SdlPlatform::messageBox(const std::string& titleUtf8, const std::string& textUtf8, const ModalPump& pump) {
    std::optional<MessageBoxWindow> box;
    try {
        // Without a font its own box would be blank.
        if (dialogText().hasFont()) box.emplace(titleUtf8, textUtf8, dialogText(), desktop_->window.get());
    } catch (const PlatformError&) {
        // No window for the box: SDL's plain box below says it instead.
    }
    if (!box) {
        // Without a box of its own the program still tells the player, in
        // SDL's plain box, which waits without running the pump; where even
        // that cannot be shown, on the standard error. The game goes on as
        // if OK had been pressed.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, titleUtf8.c_str(), textUtf8.c_str(),
                                     desktop_->window.get()) != 0)
            std::fprintf(stderr, "lumeko: %s %s\n", titleUtf8.c_str(), textUtf8.c_str());
        return 0;
    }
    if (desktop_->arrow) SDL_SetCursor(desktop_->arrow.get());
    box->show();
    runModal(*box, pump);
    if (SDL_Cursor* system = desktop_->cursorFor(cursor_)) SDL_SetCursor(system);
    if (desktop_->window) {
        // Without a window manager nobody hands the keyboard back when the
        // box goes, and Esc would no longer reach the game.
        SDL_RaiseWindow(desktop_->window.get());
        SDL_SetWindowInputFocus(desktop_->window.get());
    }
    return 0;
}

// While the box is up the main window takes no input but still repaints;
// the pump keeps the program's timers going. A quit request (the session
// ending) closes the box and is left for the main loop.
void SdlPlatform::runModal(MessageBoxWindow& box, const ModalPump& pump) {
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                SDL_PushEvent(&event);
                return;
            }
            if (windowOf(event) == box.windowId()) box.handle(event);
            else handleWhileModal(event);
            if (box.closed()) return;
        }
        waitForEvent(pump ? pump() : -1ns);
    }
}

void SdlPlatform::handleWhileModal(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == desktop_->windowId &&
        event.window.event == SDL_WINDOWEVENT_EXPOSED)
        repaint();
}

// ---- Services -------------------------------------------------------------

std::uint32_t SdlPlatform::millisecondsSinceBoot() const { return SteadyClock::millisecondsSinceBoot(); }
