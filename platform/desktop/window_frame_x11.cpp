#include "platform/desktop/window_frame.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <utility>

namespace {

// The Motif window manager hints, the de facto standard that window
// managers read for a window's decorations and functions.
struct MotifWmHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long inputMode;
    unsigned long status;
};
constexpr unsigned long kHintsFunctions = 1ul << 0;
constexpr unsigned long kHintsDecorations = 1ul << 1;
constexpr unsigned long kFunctionMove = 1ul << 2;
constexpr unsigned long kFunctionClose = 1ul << 5;
constexpr unsigned long kDecorationBorder = 1ul << 1;
constexpr unsigned long kDecorationTitle = 1ul << 3;
constexpr unsigned long kDecorationMenu = 1ul << 4;
constexpr int kElementsOfHints = sizeof(MotifWmHints) / sizeof(long);

void setMotifHints(Display* display, Window window) {
    MotifWmHints hints{kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                       kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
    Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, property, property, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), kElementsOfHints);
}

// SDL marks every new window as transient for the root window, which some
// window managers and taskbars take for a dialog of the whole program; the
// main window is an ordinary top-level window with a taskbar button.
void markAsTopLevel(Display* display, Window window) { XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR); }

// SDL writes the old WM_NAME as Latin-1 whatever the title holds, so a
// Chinese title reads as mojibake to tools that look there; write it again
// as UTF-8 text beside _NET_WM_NAME.
void setUtf8Name(Display* display, Window window, const char* title) {
    if (!title) return;
    char* list[] = {const_cast<char*>(title)};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display, list, 1, XUTF8StringStyle, &property) != Success) return;
    XSetWMName(display, window, &property);
    XSetWMIconName(display, window, &property);
    XFree(property.value);
}

// _NET_WM_ICON: for each image its width, its height and its pixels as
// 0xAARRGGBB, row by row; Xlib takes 32-bit items as longs.
void setNetWmIcon(Display* display, Window window, const std::vector<Image>& icons) {
    std::vector<unsigned long> items;
    std::vector<std::pair<int, int>> sizes;
    for (const Image& icon : icons) {
        std::pair<int, int> size{icon.width, icon.height};
        if (icon.empty() || std::ranges::find(sizes, size) != sizes.end()) continue;
        sizes.push_back(size);
        items.push_back(static_cast<unsigned long>(icon.width));
        items.push_back(static_cast<unsigned long>(icon.height));
        items.insert(items.end(), icon.pixels.begin(), icon.pixels.end());
    }
    if (items.empty()) return;
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
}

}  // namespace

void setWindowManagerHints(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    setMotifHints(info.info.x11.display, info.info.x11.window);
    setUtf8Name(info.info.x11.display, info.info.x11.window, SDL_GetWindowTitle(window));
    markAsTopLevel(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

void setWindowIcons(SDL_Window* window, const std::vector<Image>& icons) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    setNetWmIcon(info.info.x11.display, info.info.x11.window, icons);
    XFlush(info.info.x11.display);
}
