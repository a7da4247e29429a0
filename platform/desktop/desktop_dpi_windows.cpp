// The desktop's resolution on Windows: the system's setting, which the
// program reads as it is because its manifest says it draws at any
// resolution itself (lumeko.exe.manifest); Windows then does not stretch it.
#include <windows.h>

#include "platform/desktop/desktop_dpi.h"

int desktopDpi(SDL_Window*) {
    HDC screen = GetDC(nullptr);
    if (!screen) return 0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}
