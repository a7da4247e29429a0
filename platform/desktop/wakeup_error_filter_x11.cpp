/*
 * Puts a filter in front of Xlib's error handler that drops a BadWindow error from a SendEvent
 * request and hands every other error to the handler found before.
 */
#include "platform/desktop/wakeup_error_filter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler previousHandler = nullptr;

int filter(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void filterWakeupErrors() {
    if (previousHandler) return;
    previousHandler = XSetErrorHandler(filter);
    // Found already installed, the filter is not kept as its own predecessor, which would make it
    // call itself without end.
    if (previousHandler == filter) previousHandler = nullptr;
}
