// The window's frame on Windows: SDL makes a caption with a minimise box,
// and the program wants the close box only; the window icon comes from the
// program file's own icon, every size of it, so that the caption and the
// taskbar each take the image made for their size.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "packaging/windows/resource_ids.h"
#include "platform/desktop/window_frame.h"

namespace {

HWND windowHandle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

template <class Function>
Function user32Function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// One of the system's two icon sizes at the resolution of the window's
// monitor (on a desktop at 200 % the caption's icon is 32 px, the
// taskbar's 64), or the system's one resolution before Windows 10.
int iconMetric(HWND window, int metric) {
    static const auto dpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    static const auto metricsForDpi = user32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    if (dpiForWindow && metricsForDpi)
        if (const UINT dpi = dpiForWindow(window); dpi > 0) return metricsForDpi(metric, dpi);
    return GetSystemMetrics(metric);
}

// The program's icon at one of the system's two icon sizes, from the image
// of that size in the program file. It stays for the life of the program,
// as the window shows it until it is gone. Null when the program file has
// no icon.
HICON programIcon(HWND window, int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(LUMEKO_PROGRAM_ICON), IMAGE_ICON,
                                         iconMetric(window, widthMetric), iconMetric(window, heightMetric),
                                         LR_DEFAULTCOLOR));
}

}  // namespace

// No maximise or minimise box and no sizing border; the frame is drawn anew
// with the style it now has.
void setWindowManagerHints(SDL_Window* window) {
    HWND handle = windowHandle(window);
    if (!handle) return;
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    SetWindowLongPtrW(handle, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_MAXIMIZEBOX | WS_MINIMIZEBOX | WS_THICKFRAME));
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Where the program file carries no icon (a test program), the one image
// SDL was given stays.
void setWindowIcons(SDL_Window* window, const std::vector<Image>&) {
    HWND handle = windowHandle(window);
    if (!handle) return;
    if (HICON bigIcon = programIcon(handle, SM_CXICON, SM_CYICON))
        SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    if (HICON smallIcon = programIcon(handle, SM_CXSMICON, SM_CYSMICON))
        SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}
