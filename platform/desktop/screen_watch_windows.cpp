// On Windows SDL reads the screen's size afresh at every call and tells of
// screens added or taken away itself. What it keeps to itself is Windows'
// WM_DPICHANGED, sent when the window moves onto a monitor of another
// resolution (or the player changes the scale of the one it is on): SDL
// passes every message of the window on as a window-system event once such
// events are asked for.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <optional>

#include "platform/desktop/screen_watch.h"

void watchScreenSize(SDL_Window*) { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool isScreenResize(const SDL_Event&) { return false; }

bool isResolutionChange(const SDL_Event& event) {
    return event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_WINDOWS &&
           event.syswm.msg->msg.win.msg == WM_DPICHANGED;
}

std::optional<SDL_Rect> screenAsItIsNow(SDL_Window*) { return std::nullopt; }
