#include "platform/web/web_page.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// The room the page gives the canvas, in device pixels per game pixel.
EM_JS(double, deviceRoomRatio, (int width, int height), {
    const room = Math.min(window.innerWidth / width, window.innerHeight / height);
    return room * (window.devicePixelRatio || 1);
});

EM_JS(void, callPage, (const char* hook, int value), {
    const name = UTF8ToString(hook);
    if (Module.page && Module.page[name]) Module.page[name](value);
});

EM_JS(int, takeMuteRequest, (), {
    if (!Module.page || !(Module.page.muteRequests > 0)) return 0;
    Module.page.muteRequests -= 1;
    return 1;
});

}  // namespace

int pageDrawingScale(int clientWidth, int clientHeight, int largest) {
    // A little below a whole number still counts as that number: a browser
    // window a few pixels short of twice the game is drawn at 2, shrunk.
    const double ratio = deviceRoomRatio(clientWidth, clientHeight);
    const int scale = static_cast<int>(std::ceil(ratio - 0.1));
    return std::clamp(scale, 1, largest);
}

void tellPageWindowOpened() { callPage("windowOpened", 0); }
void tellPagePresented() { callPage("presented", 0); }
void tellPageGameEnded(int exitCode) { callPage("gameEnded", exitCode); }
void tellPageMuted(bool muted) { callPage("muted", muted ? 1 : 0); }
void tellPageGroundColour(std::uint32_t rgb) { callPage("groundColour", static_cast<int>(rgb & 0xFFFFFF)); }
bool takePageMuteRequest() { return takeMuteRequest() != 0; }

std::uint32_t pageMillisecondsSeed() {
    const double now = emscripten_date_now();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now));
}
