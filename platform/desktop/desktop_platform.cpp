#include "platform/desktop/desktop_platform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "graphics/window_scale.h"
#include "platform/desktop/desktop_scale.h"
#include "platform/desktop/display_errors.h"
#include "platform/desktop/native_image_sink.h"
#include "platform/desktop/screen_watch.h"
#include "platform/desktop/termination_signals.h"
#include "platform/desktop/window_frame.h"
#include "platform/media/surface_pixels.h"
#include "platform/sdl_window/sdl_window.h"

using namespace std::chrono_literals;

namespace {

void setIcon(SDL_Window* window, const std::vector<Image>& icons) {
    if (icons.empty()) return;
    SurfacePtr icon(surfaceFromImage(icons.front()));
    if (icon) SDL_SetWindowIcon(window, icon.get());  // SDL keeps a copy
}

// The part of the screen a window may take (without panels), or none known;
// within the screen as it is now where SDL's figure may be older.
std::optional<SDL_Rect> usableScreen(SDL_Window* window) {
    SDL_Rect screen;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) return std::nullopt;
    if (const std::optional<SDL_Rect> now = screenAsItIsNow(window); now && !SDL_IntersectRect(&screen, &*now, &screen))
        return std::nullopt;
    if (screen.w <= 0 || screen.h <= 0) return std::nullopt;
    return screen;
}

// The largest size of the given proportions within room, in whole pixels.
std::pair<int, int> shrunkToFit(int width, int height, int roomWidth, int roomHeight) {
    if (static_cast<std::int64_t>(roomWidth) * height <= static_cast<std::int64_t>(roomHeight) * width)
        return {roomWidth, std::max(1, static_cast<int>(static_cast<std::int64_t>(height) * roomWidth / width))};
    return {std::max(1, static_cast<int>(static_cast<std::int64_t>(width) * roomHeight / height)), roomHeight};
}

}  // namespace

struct DesktopPlatform::Desktop {
    // Before SDL's video starts, so that SDL keeps it (see the header).
    bool displayErrorsHandled = (handleDisplayErrors(), true);
    SdlWindow window{{
                        // A coin game gives the screen saver no reason to stay away.
                        {SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"},
                        // Only a desktop will do: without one SDL would quietly
                        // fall back to its invisible offscreen driver.
                        // SDL_VIDEODRIVER still overrides. Each build of SDL
                        // has the drivers of its own system only.
                        {SDL_HINT_VIDEODRIVER, "x11,wayland,windows"},
                        // SIGINT and SIGTERM are the program's own (below):
                        // SDL's would wait for a message box to be answered.
                        {SDL_HINT_NO_SIGNAL_HANDLERS, "1"},
                    },
                    "the display"};
    std::uint32_t terminationEvent = SDL_RegisterEvents(1);
    TerminationSignals signals{terminationEvent};
    bool placedByFrame = false;  // centred once the frame's size was known
    int forcedScale = 0;         // from the command line; 0: the desktop's
    int scale = 1;               // the framebuffer is this many times the client area
    int clientWidth = 0, clientHeight = 0;  // the game's own coordinates
    int windowWidth = 0, windowHeight = 0;  // the window on the screen
    bool toldSmaller = false;
    std::string smallerNote;                // why the game is drawn smaller, until told
    bool fullScreen = false;
    std::uint32_t groundColour = 0;         // around the game at full screen
    SDL_Rect gameArea{};                    // where the game lies on the window

    // Sets the window's fixed size; the presenter shrinks the frame to it
    // where it is smaller.
    void setWindowSize(int width, int height) {
        windowWidth = width;
        windowHeight = height;
        gameArea = {0, 0, width, height};
        SDL_SetWindowMinimumSize(window.get(), width, height);
        SDL_SetWindowMaximumSize(window.get(), width, height);
        SDL_SetWindowSize(window.get(), width, height);
        if (WindowPresenter* presenter = window.presenter()) presenter->resize(width, height);
    }
    // The window at its own size where that fits the room; where it does
    // not, the game is drawn smaller, and the player is told why once. The
    // room is the screen less the window's frame, where that is known.
    void fitInto(int roomWidth, int roomHeight, const SDL_Rect& screen) {
        const int ownWidth = scale * clientWidth, ownHeight = scale * clientHeight;
        if (ownWidth <= roomWidth && ownHeight <= roomHeight) {
            if (windowWidth != ownWidth || windowHeight != ownHeight) setWindowSize(ownWidth, ownHeight);
            return;
        }
        auto [width, height] = shrunkToFit(clientWidth, clientHeight, roomWidth, roomHeight);
        if (width != windowWidth || height != windowHeight) setWindowSize(width, height);
        if (toldSmaller) return;
        char note[256];
        if (scale > 1)  // only the frame did not fit beside the larger window
            std::snprintf(note, sizeof note,
                          "the window at a scale of %d does not fit the screen (%d x %d); drawn at %d x %d", scale,
                          screen.w, screen.h, width, height);
        else if (screen.w < clientWidth || screen.h < clientHeight)
            std::snprintf(note, sizeof note,
                          "the screen (%d x %d) is smaller than the game (%d x %d); the game is drawn smaller to "
                          "fit (%d x %d)",
                          screen.w, screen.h, clientWidth, clientHeight, width, height);
        else  // the screen would hold the game, but not with the window's frame around it
            std::snprintf(note, sizeof note,
                          "the screen (%d x %d) has room for %d x %d inside the window's frame, less than the game "
                          "(%d x %d); the game is drawn smaller to fit (%d x %d)",
                          screen.w, screen.h, roomWidth, roomHeight, clientWidth, clientHeight, width, height);
        smallerNote = note;
    }
    // Says why the game is drawn smaller, once its size is final: after the
    // window manager told its frame, or showed the window without one.
    void tellSmaller() {
        if (toldSmaller || smallerNote.empty()) return;
        toldSmaller = true;
        std::fprintf(stderr, "lumeko: %s\n", smallerNote.c_str());
    }
    // Mouse positions in the game's coordinates, whatever the window's size.
    PointerMapping pointerMapping() const {
        return {clientWidth, clientHeight, gameArea.w, gameArea.h, gameArea.x, gameArea.y};
    }
};

// ---- Construction -------------------------------------------------------

DesktopPlatform::DesktopPlatform(int forcedScale, bool highContrast) : desktop_(std::make_unique<Desktop>()) {
    desktop_->forcedScale = forcedScale;
    comfort_ = decideComfort(readSwitch(std::getenv("LUMEKO_REDUCED_MOTION")),
                             readSwitch(std::getenv("LUMEKO_HIGH_CONTRAST")), highContrast, desktopComfortSettings);
}

DesktopPlatform::~DesktopPlatform() = default;

// ---- The main window and its place --------------------------------------

void DesktopPlatform::openWindow(const WindowSettings& settings) {
    const int width = settings.clientWidth, height = settings.clientHeight;
    prepareNativeImageSink();
    Desktop& d = *desktop_;
    d.window.open(settings.titleUtf8, width, height, "the window");
    d.clientWidth = width;
    d.clientHeight = height;
    d.groundColour = settings.groundColour;

    // The desktop's scale, as large as the screen allows; below scale 1 the
    // frame is shrunk instead (the frame's own size is not known before the
    // window shows, so centreOnScreen() may shrink it a little more).
    const int wanted = chooseScale(d.forcedScale, d.window.get());
    const std::optional<SDL_Rect> screen = usableScreen(d.window.get());
    const int scale = screen ? window_scale::largestScaleThatFits(wanted, width, height, screen->w, screen->h) : wanted;
    if (scale < wanted)
        std::fprintf(stderr, "lumeko: the screen (%d x %d) is too small for a scale of %d; drawn at a scale of %d\n",
                     screen->w, screen->h, wanted, scale);
    d.scale = scale;
    // SDL may recreate the native window when it first makes the window
    // surface, which would lose the hints; so the presenter comes first.
    d.window.presentAt(scale * width, scale * height, nativeImageSink(d.window.get()));
    d.setWindowSize(scale * width, scale * height);
    if (screen) {
        d.fitInto(screen->w, screen->h, *screen);
        SDL_SetWindowPosition(d.window.get(), screen->x + std::max(0, (screen->w - d.windowWidth) / 2),
                              screen->y + std::max(0, (screen->h - d.windowHeight) / 2));
    }
    setIcon(d.window.get(), settings.icons);
    setWindowManagerHints(d.window.get());
    setWindowIcons(d.window.get(), settings.icons);
    watchScreenSize(d.window.get());
}

void DesktopPlatform::showWindow() {
    if (!desktop_->window.isOpen()) return;
    desktop_->window.show();
    centreOnScreen();
    SDL_RaiseWindow(desktop_->window.get());
}

// The client area was centred before the window showed; a player sees the
// whole frame, caption and borders included, so that is what is centred
// (and, where it does not fit, shrunk) once the window manager has said how
// large its frame is (it may say so only after the window shows). Never at
// negative coordinates: the caption stays on the screen.
void DesktopPlatform::centreOnScreen() {
    SDL_Window* window = desktop_->window.get();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (desktop_->placedByFrame || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
    if (top == 0 && left == 0 && bottom == 0 && right == 0) return;  // no frame, or not known yet
    const std::optional<SDL_Rect> screen = usableScreen(window);
    if (!screen) return;
    desktop_->fitInto(screen->w - left - right, screen->h - top - bottom, *screen);
    const int outerWidth = left + desktop_->windowWidth + right, outerHeight = top + desktop_->windowHeight + bottom;
    const int x = screen->x + std::max(0, (screen->w - outerWidth) / 2) + left;
    const int y = screen->y + std::max(0, (screen->h - outerHeight) / 2) + top;
    SDL_SetWindowPosition(window, x, y);
    desktop_->placedByFrame = true;
    desktop_->tellSmaller();
}

// A screen that changed size under the window: the window takes its own
// size again where that fits, or is shrunk to fit, and comes back onto the
// screen, centred, if any of its frame lies off it. At full screen the
// window follows the screen by itself (see translate()).
void DesktopPlatform::fitToChangedScreen() {
    Desktop& d = *desktop_;
    if (!d.window.isOpen() || d.fullScreen) return;
    const std::optional<SDL_Rect> screen = usableScreen(d.window.get());
    if (!screen) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(d.window.get(), &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    d.fitInto(screen->w - left - right, screen->h - top - bottom, *screen);
    d.tellSmaller();
    int x = 0, y = 0;
    SDL_GetWindowPosition(d.window.get(), &x, &y);
    const SDL_Rect outer{x - left, y - top, left + d.windowWidth + right, top + d.windowHeight + bottom};
    const bool onScreen = outer.x >= screen->x && outer.y >= screen->y && outer.x + outer.w <= screen->x + screen->w &&
                          outer.y + outer.h <= screen->y + screen->h;
    if (onScreen) return;
    SDL_SetWindowPosition(d.window.get(), screen->x + std::max(0, (screen->w - outer.w) / 2) + left,
                          screen->y + std::max(0, (screen->h - outer.h) / 2) + top);
}

// The window on a screen of another resolution (on Windows, moved onto
// another monitor): its scale is chosen again as at start, and the window
// takes the new size, fitted to the screen it is on. The program then draws
// every pixel afresh at the new scale.
void DesktopPlatform::refitWindow(int clientWidth, int clientHeight) {
    Desktop& d = *desktop_;
    if (!d.window.isOpen() || d.fullScreen) return;
    const std::optional<SDL_Rect> screen = usableScreen(d.window.get());
    const int wanted = chooseScale(d.forcedScale, d.window.get());
    const int scale = screen ? window_scale::largestScaleThatFits(wanted, clientWidth, clientHeight, screen->w, screen->h)
                             : wanted;
    if (scale == d.scale && clientWidth == d.clientWidth && clientHeight == d.clientHeight) return;
    d.scale = scale;
    d.clientWidth = clientWidth;
    d.clientHeight = clientHeight;
    d.window.presentAt(scale * clientWidth, scale * clientHeight, nativeImageSink(d.window.get()));
    d.setWindowSize(scale * clientWidth, scale * clientHeight);
    fitToChangedScreen();
}

void DesktopPlatform::present(const Image& framebuffer, std::span<const Rect> dirty) {
    desktop_->window.present(framebuffer, dirty);
}

// ---- Full screen ----------------------------------------------------------

// SDL keeps the window's own size and place while it fills the screen, and
// gives them back when it leaves it.
void DesktopPlatform::toggleFullScreen() {
    Desktop& d = *desktop_;
    WindowPresenter* presenter = d.window.presenter();
    if (!presenter) return;
    const bool full = !d.fullScreen;
    if (SDL_SetWindowFullscreen(d.window.get(), full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "lumeko: cannot %s full screen: %s\n", full ? "go" : "leave", SDL_GetError());
        return;
    }
    d.fullScreen = full;
    if (full) {
        int width = 0, height = 0;
        SDL_GetWindowSize(d.window.get(), &width, &height);
        fillScreen(width, height);
        return;
    }
    // SDL gives the frame back as it makes it (on Windows with a minimise
    // box again); the game's own frame is asked for once more.
    setWindowManagerHints(d.window.get());
    d.gameArea = {0, 0, d.windowWidth, d.windowHeight};
    presenter->resize(d.windowWidth, d.windowHeight);
    presenter->repaint();
}

// The game at the largest whole-number scale that fits, or shrunk to fit,
// centred on the window of the given size.
void DesktopPlatform::fillScreen(int width, int height) {
    Desktop& d = *desktop_;
    if (width <= 0 || height <= 0) return;
    const int scale = std::min(width / d.clientWidth, height / d.clientHeight);
    auto [gameWidth, gameHeight] = scale >= 1 ? std::pair{scale * d.clientWidth, scale * d.clientHeight}
                                              : shrunkToFit(d.clientWidth, d.clientHeight, width, height);
    d.gameArea = {(width - gameWidth) / 2, (height - gameHeight) / 2, gameWidth, gameHeight};
    WindowPresenter* presenter = d.window.presenter();
    presenter->place(width, height, {d.gameArea.x, d.gameArea.y, gameWidth, gameHeight}, d.groundColour);
    presenter->repaint();
}

// ---- Input and waiting --------------------------------------------------

std::optional<InputEvent> DesktopPlatform::pollEvent() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto input = translate(event)) return input;
    return std::nullopt;
}

// The exposed window is repainted here, a screen that changed size is
// answered, and F11 and the full screen's size; the input itself is read as
// in every SDL platform.
std::optional<InputEvent> DesktopPlatform::translate(const SDL_Event& event) {
    if (event.type == desktop_->terminationEvent) return InputEvent{InputEvent::Type::Terminate};
    // Gone with its box, if one was up: nothing is left to answer it in.
    if (isWindowDestroyed(event, desktop_->window.get())) return InputEvent{InputEvent::Type::Terminate};
    const std::uint32_t windowId = desktop_->window.id();
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
        event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (WindowPresenter* presenter = desktop_->window.presenter()) presenter->repaint();
        centreOnScreen();
        desktop_->tellSmaller();  // shown with no frame known: the size stays as it is
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && desktop_->fullScreen)
        fillScreen(event.window.data1, event.window.data2);
    if (isScreenResize(event) || event.type == SDL_DISPLAYEVENT ||
        (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
         event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
        fitToChangedScreen();
    if (isResolutionChange(event) && !desktop_->fullScreen) return InputEvent{InputEvent::Type::ScreenChanged};
    if (event.type == SDL_KEYDOWN && event.key.windowID == windowId && !event.key.repeat &&
        event.key.keysym.scancode == SDL_SCANCODE_F11) {
        toggleFullScreen();
        return std::nullopt;
    }
    return desktop_->window.input(event, desktop_->pointerMapping());
}

// SDL waits in whole milliseconds; the rest of a timeout is slept on the
// monotonic clock, and only when no event came meanwhile.
void DesktopPlatform::waitForEvent(std::chrono::nanoseconds timeout) {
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

void DesktopPlatform::setCursor(Cursor cursor) { desktop_->window.setCursor(cursor); }

// ---- The plain message box ------------------------------------------------

// SDL's box waits on its own; where even that cannot be shown, the player
// reads it on the standard error. The game goes on as if OK had been pressed.
void DesktopPlatform::showPlainMessage(const std::string& titleUtf8, const std::string& textUtf8) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, titleUtf8.c_str(), textUtf8.c_str(),
                                 desktop_->window.get()) != 0)
        std::fprintf(stderr, "lumeko: %s %s\n", titleUtf8.c_str(), textUtf8.c_str());
}

// ---- Services -------------------------------------------------------------

int DesktopPlatform::drawingScale() const { return desktop_->scale; }

// LUMEKO_TEST_SEED, for tests that must know where the light stops.
std::uint32_t DesktopPlatform::millisecondsSinceBoot() const {
    if (const char* seed = std::getenv("LUMEKO_TEST_SEED"); seed && *seed) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(seed, &end, 10);
        if (*end == '\0') return static_cast<std::uint32_t>(value);
    }
    return SteadyClock::millisecondsSinceBoot();
}
