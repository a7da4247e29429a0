#include "platform/desktop/screen_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

struct X11Handles {
    Display* display;
    Window root;
};

std::optional<X11Handles> x11Handles(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Handles{info.info.x11.display, DefaultRootWindow(info.info.x11.display)};
}

}  // namespace

// The root window's structure events come to this client as well as to any
// other (each client has its own mask), on the connection SDL reads, where
// they reach the program as SDL's window-system events.
void watchScreenSize(SDL_Window* window) {
    const std::optional<X11Handles> x11 = x11Handles(window);
    if (!x11) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11->display, x11->root, &attributes)) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    XSelectInput(x11->display, x11->root, attributes.your_event_mask | StructureNotifyMask);
    XFlush(x11->display);
}

bool isScreenResize(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == ConfigureNotify && x.xconfigure.window == DefaultRootWindow(x.xconfigure.display);
}

// The X server has one resolution for the whole screen, read at start.
bool isResolutionChange(const SDL_Event&) { return false; }

std::optional<SDL_Rect> screenAsItIsNow(SDL_Window* window) {
    const std::optional<X11Handles> x11 = x11Handles(window);
    if (!x11) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11->display, x11->root, &attributes)) return std::nullopt;
    return SDL_Rect{0, 0, attributes.width, attributes.height};
}
