// Starts a program and reports how long it took until its window was mapped
// on the X display: the time from just before exec to the MapNotify of a
// top-level window whose title holds "Lumeko". Prints "PID MILLISECONDS" and
// leaves the program running; exits 1 when no such window came within 10 s.
//
// Usage: window_watch PROGRAM
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The window's UTF-8 title (_NET_WM_NAME), or its plain WM_NAME.
std::string titleOf(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (Atom name : {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME}) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, name == XA_WM_NAME ? AnyPropertyType : utf8,
                               &type, &format, &items, &after, &data) == Success && data) {
            std::string title(reinterpret_cast<char*>(data), items);
            XFree(data);
            if (!title.empty()) return title;
        }
    }
    return {};
}

bool waitForEvent(Display* display, double deadlineMs) {
    while (XPending(display) == 0) {
        const double left = deadlineMs - nowMs();
        if (left <= 0) return false;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval timeout{static_cast<time_t>(left / 1e3), static_cast<suseconds_t>(static_cast<long>(left * 1e3) % 1000000)};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &timeout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_watch PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_watch: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const double started = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        std::perror("window_watch: exec");
        _exit(127);
    }
    const double deadline = started + 10000;
    while (waitForEvent(display, deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect) continue;
        const double mapped = nowMs();
        if (titleOf(display, event.xmap.window).find("Lumeko") == std::string::npos) continue;
        std::printf("%d %.1f\n", static_cast<int>(pid), mapped - started);
        return 0;
    }
    std::fprintf(stderr, "window_watch: no window within 10 s\n");
    return 1;
}
