#include "platform/desktop/display_errors.h"

#include <unistd.h>

#include <cstdio>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/system/exit_codes.h"

namespace {

XErrorHandler previousHandler = nullptr;

int filter(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

int onLostDisplay(Display* display) {
    // Xlib ends the program when this returns, and nothing more of the
    // display may be used: one line, and out.
    std::fprintf(stderr, "lumeko: the connection to the display %s was lost; the game ends\n",
                 display ? DisplayString(display) : "");
    _exit(kExitDisplayLost);
}

}  // namespace

void handleDisplayErrors() {
    XSetIOErrorHandler(onLostDisplay);
    if (previousHandler) return;
    previousHandler = XSetErrorHandler(filter);
    if (previousHandler == filter) previousHandler = nullptr;
}

// SDL selects the window's structure events; the program sees them as SDL's
// window-system events (enabled by watchScreenSize()).
bool isWindowDestroyed(const SDL_Event& event, SDL_Window* window) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
           x.xdestroywindow.window == info.info.x11.window;
}
