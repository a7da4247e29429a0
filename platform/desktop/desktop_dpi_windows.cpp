// The desktop's resolution on Windows: that of the monitor the window is on.
// The manifest (lumeko.exe.manifest) says the program draws at every
// monitor's resolution itself, so Windows neither stretches its window nor
// lies about the resolution; when the window moves to a monitor of another
// resolution, Windows says so (isResolutionChange(), screen_watch_windows.cpp)
// and the scale is chosen again from what this reads then.
//
// GetDpiForWindow came with Windows 10 (1607); before it, the system's one
// resolution, which Windows 7 and 8 give every monitor alike, is read from
// the screen. Looked up at run time, so that the program still starts there.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/desktop/desktop_dpi.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

HWND windowHandle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

int systemDpi() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

int desktopDpi(SDL_Window* window) {
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (HWND handle = windowHandle(window); handle && getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(handle); dpi > 0) return static_cast<int>(dpi);
    return systemDpi();
}
