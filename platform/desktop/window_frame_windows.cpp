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

// The program's icon at one of the system's two icon sizes; shared with
// the system, which releases it. Null when the program file has none.
HICON programIcon(int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(LUMEKO_PROGRAM_ICON), IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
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
    if (HICON bigIcon = programIcon(SM_CXICON, SM_CYICON))
        SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    if (HICON smallIcon = programIcon(SM_CXSMICON, SM_CYSMICON))
        SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}
