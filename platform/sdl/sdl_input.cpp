/*
 * Translates SDL events into the program's InputEvent, keeping only those of one window, and maps
 * pointer positions from window pixels to client pixels. Events it does not use come back empty.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

// Scales by clientWidth / windowWidth in 64 bits so the product cannot overflow: a window 1280
// wide, a client 640 wide and x = 300 give 150. A zero window width leaves x as it is.
int PointerMapping::clientX(int x) const {
    return windowWidth > 0 ? static_cast<int>(static_cast<std::int64_t>(x) * clientWidth / windowWidth) : x;
}

int PointerMapping::clientY(int y) const {
    return windowHeight > 0 ? static_cast<int>(static_cast<std::int64_t>(y) * clientHeight / windowHeight) : y;
}

std::optional<InputEvent> inputFromSdl(const SDL_Event& event, std::uint32_t windowId, const PointerMapping& mapping) {
    using Type = InputEvent::Type;
    switch (event.type) {
    // SDL_QUIT names no window, so it closes whichever window is asked about.
    case SDL_QUIT:
        return InputEvent{Type::Close};
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId) return std::nullopt;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return InputEvent{Type::Close};
        // A pointer that leaves the window is over none of its buttons.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) return InputEvent{Type::MouseMove, -1, -1};
        return std::nullopt;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId) return std::nullopt;
        return InputEvent{Type::MouseMove, mapping.clientX(event.motion.x), mapping.clientY(event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only the left button reaches the program.
        if (event.button.windowID != windowId || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                          mapping.clientX(event.button.x), mapping.clientY(event.button.y)};
    case SDL_KEYDOWN:
        // Key repeats are dropped, so only the first press counts.
        if (event.key.windowID != windowId || event.key.repeat) return std::nullopt;
        switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE: return InputEvent{Type::Escape};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return InputEvent{Type::Enter};
        default: return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}
