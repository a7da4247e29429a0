#include "platform/sdl_window/sdl_input.h"

#include <SDL.h>

namespace {

// The game's keys: the digits by their place on the keyboard (on a layout
// that needs Shift for the digits, the key with the digit on it still
// counts), on the top row or the keypad; Space; M by its letter.
std::optional<InputEvent> keyInput(const SDL_Keysym& keysym) {
    using Type = InputEvent::Type;
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    const SDL_Scancode code = keysym.scancode;
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return InputEvent{Type::Key, 0, 0, static_cast<char>('1' + (code - SDL_SCANCODE_1)), shift};
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return InputEvent{Type::Key, 0, 0, static_cast<char>('1' + (code - SDL_SCANCODE_KP_1)), shift};
    switch (code) {
    case SDL_SCANCODE_ESCAPE: return InputEvent{Type::Escape};
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return InputEvent{Type::Enter};
    case SDL_SCANCODE_SPACE: return InputEvent{Type::Key, 0, 0, ' ', shift};
    default: break;
    }
    if (keysym.sym == SDLK_m && (keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) return InputEvent{Type::Mute};
    return std::nullopt;
}

}  // namespace

namespace {

// value * to / from, rounded down also below 0: a pointer left of or above
// the game stays outside it.
int scaledDown(int value, int from, int to) {
    const std::int64_t product = static_cast<std::int64_t>(value) * to;
    return static_cast<int>(product >= 0 ? product / from : -((-product + from - 1) / from));
}

}  // namespace

int PointerMapping::clientX(int x) const {
    return windowWidth > 0 ? scaledDown(x - left, windowWidth, clientWidth) : x - left;
}

int PointerMapping::clientY(int y) const {
    return windowHeight > 0 ? scaledDown(y - top, windowHeight, clientHeight) : y - top;
}

std::optional<InputEvent> inputFromSdl(const SDL_Event& event, std::uint32_t windowId, const PointerMapping& mapping) {
    using Type = InputEvent::Type;
    switch (event.type) {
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
        if (event.button.windowID != windowId || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp,
                          mapping.clientX(event.button.x), mapping.clientY(event.button.y)};
    case SDL_KEYDOWN:
        if (event.key.windowID != windowId || event.key.repeat) return std::nullopt;
        return keyInput(event.key.keysym);
    default:
        return std::nullopt;
    }
}
