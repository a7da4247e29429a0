// On Windows SDL reads the screen's size afresh at every call and tells of
// screens added or taken away itself. What it keeps to itself is Windows'
// WM_DPICHANGED, sent to the window when it moves onto a monitor of another
// resolution (or the player changes the scale of the one it is on). The
// window's procedure is wrapped to hear of it: the wrapper posts an SDL event
// of the program's own and hands every message on to SDL's procedure as it
// was. (Asking SDL for every message as a window-system event would wake the
// program's loop for each of them.) SDL's procedure is kept on the window
// itself, as a window property.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/desktop/screen_watch.h"

namespace {

constexpr const wchar_t* kSdlProcedure = L"Lumeko.SdlProcedure";
// The event type that says the resolution changed: registered with SDL once
// for the program, when its window is first watched; 0 until then.
std::uint32_t resolutionEventType = 0;

HWND windowHandle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

LRESULT CALLBACK watchResolution(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto sdlProcedure = reinterpret_cast<WNDPROC>(GetPropW(window, kSdlProcedure));
    if (message == WM_DPICHANGED && resolutionEventType != 0) {
        SDL_Event event{};
        event.type = resolutionEventType;
        SDL_PushEvent(&event);
    }
    if (message == WM_NCDESTROY) {
        RemovePropW(window, kSdlProcedure);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sdlProcedure));
    }
    return sdlProcedure ? CallWindowProcW(sdlProcedure, window, message, wParam, lParam)
                        : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void watchScreenSize(SDL_Window* window) {
    HWND handle = windowHandle(window);
    if (!handle || GetPropW(handle, kSdlProcedure)) return;
    if (resolutionEventType == 0) {
        const std::uint32_t type = SDL_RegisterEvents(1);
        if (type == static_cast<std::uint32_t>(-1)) return;  // SDL has no event types left
        resolutionEventType = type;
    }
    const LONG_PTR sdlProcedure = GetWindowLongPtrW(handle, GWLP_WNDPROC);
    SetPropW(handle, kSdlProcedure, reinterpret_cast<HANDLE>(sdlProcedure));
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchResolution));
}

bool isScreenResize(const SDL_Event&) { return false; }

bool isResolutionChange(const SDL_Event& event) {
    return resolutionEventType != 0 && event.type == resolutionEventType;
}

std::optional<SDL_Rect> screenAsItIsNow(SDL_Window*) { return std::nullopt; }
