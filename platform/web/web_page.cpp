/*
 * Links the program to the page's script. Each function either calls a hook on Module.page through
 * EM_JS, or takes a flag or counter that the page sets. End and mute requests are counted on the
 * page and taken one per call. A screen change is a flag raised by the resize, orientation and
 * pixel-ratio listeners, which also end the current wait; it is cleared when taken. callPage and
 * callPageNews skip any hook the page lacks.
 */
#include "platform/web/web_page.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// The room the page gives the canvas, in device pixels per game pixel.
EM_JS(double, deviceRoomRatio, (int width, int height, bool tall), {
    const room = Module.page.room(tall);
    return Math.min(room.width / width, room.height / height) * (window.devicePixelRatio || 1);
});

EM_JS(int, pageSaysScreenForm, (), { return Module.page.screenForm(); });

// The place as shares of the game's width and height.
EM_JS(void, callPageOwnControls, (double x, double y, double width, double height), {
    Module.page.ownControlsPlace(x, y, width, height);
});

// A change of the pixel ratio shows only to a query of the ratio it was: the
// query is made again at every change.
EM_JS(void, installScreenListeners, (), {
    const changed = () => {
        Module.page.screenChanged = true;
        setTimeout(() => { if (Module.lumekoWake) Module.lumekoWake(); }, 0);
    };
    window.addEventListener('resize', changed);
    window.addEventListener('orientationchange', changed);
    const watchRatio = () => {
        const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        query.addEventListener('change', () => { changed(); watchRatio(); }, {once: true});
    };
    watchRatio();
});

// Taking the flag clears it, so several changes before one call count as one.
EM_JS(bool, takePageScreenChange, (), {
    const changed = Module.page.screenChanged === true;
    Module.page.screenChanged = false;
    return changed;
});

EM_JS(void, callPage, (const char* hook, int value), {
    const name = UTF8ToString(hook);
    if (Module.page && Module.page[name]) Module.page[name](value);
});

EM_JS(bool, mediaMatches, (const char* query), {
    return typeof matchMedia === 'function' && matchMedia(UTF8ToString(query)).matches;
});

EM_JS(void, callPageNews, (int kind, const char* text, double atStake, int figure, int multiple, int x, int y, int w,
                          int h), {
    if (Module.page && Module.page.news)
        Module.page.news(kind, UTF8ToString(text), atStake, figure, multiple, {x, y, width: w, height: h});
});

// Each call takes at most one request: three requests queued on the page are taken by three calls.
EM_JS(int, takeEndRequest, (), {
    if (!Module.page || !(Module.page.endRequests > 0)) return 0;
    Module.page.endRequests -= 1;
    return 1;
});

EM_JS(int, takeMuteRequest, (), {
    if (!Module.page || !(Module.page.muteRequests > 0)) return 0;
    Module.page.muteRequests -= 1;
    return 1;
});

}  // namespace

int pageDrawingScale(int clientWidth, int clientHeight, bool tall, int largest) {
    // A little below a whole number still counts as that number: a browser
    // window a few pixels short of twice the game is drawn at 2, shrunk.
    const double ratio = deviceRoomRatio(clientWidth, clientHeight, tall);
    // Anything more than 0.1 above a whole number rounds up. A ratio of 1.95 gives ceil(1.85) = 2,
    // and 1.12 gives ceil(1.02) = 2, drawn at 2 and shrunk. A ratio of 1.05 gives ceil(0.95) = 1.
    const int scale = static_cast<int>(std::ceil(ratio - 0.1));
    // The scale is never below 1, even when the room is smaller than the game, and never above
    // largest.
    return std::clamp(scale, 1, largest);
}

ScreenForm pageScreenForm() {
    switch (pageSaysScreenForm()) {
    case 1: return ScreenForm::TallTouch;
    case 2: return ScreenForm::WideTouch;
    // Any other value from the page, 0 included, means Wide.
    default: return ScreenForm::Wide;
    }
}

void tellPageOwnControlsPlace(const Rect& place, int clientWidth, int clientHeight) {
    const double w = clientWidth, h = clientHeight;
    // The place is sent as shares of the client's size: x 160 in a client 640 wide goes as 0.25.
    callPageOwnControls(place.x / w, place.y / h, place.width / w, place.height / h);
}
void listenForScreenChanges() { installScreenListeners(); }
bool takeScreenChange() { return takePageScreenChange(); }

void tellPageWindowOpened(bool tall) { callPage("windowOpened", tall ? 1 : 0); }
void tellPagePresented() { callPage("presented", 0); }
void tellPageGameEnded(int exitCode) { callPage("gameEnded", exitCode); }
void tellPageMuted(bool muted) { callPage("muted", muted ? 1 : 0); }
void askPageForSharpTwins() { callPage("wantSharpTwins", 0); }
// Only the low 24 bits, the colour without alpha, are sent, so the int passed is never negative.
void tellPageGroundColour(std::uint32_t rgb) { callPage("groundColour", static_cast<int>(rgb & 0xFFFFFF)); }
bool takePageMuteRequest() { return takeMuteRequest() != 0; }
bool pagePrefersReducedMotion() { return mediaMatches("(prefers-reduced-motion: reduce)"); }
bool pagePrefersMoreContrast() { return mediaMatches("(prefers-contrast: more)"); }
bool takePageEndRequest() { return takeEndRequest() != 0; }

void tellPageNews(const GameNews& news) {
    // The news goes field by field. The text is a C string that the page reads with UTF8ToString
    // during the call, and the button arrives as an object with x, y, width and height.
    callPageNews(static_cast<int>(news.kind), news.textUtf8.c_str(), static_cast<double>(news.atStake), news.figure,
                 news.multiple, news.button.x, news.button.y, news.button.width, news.button.height);
}

std::uint32_t pageMillisecondsSeed() {
    const double now = emscripten_date_now();
    // The page's milliseconds since the epoch, cut to their low 32 bits.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now));
}
