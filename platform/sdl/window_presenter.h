// Shows the program's framebuffer in an SDL window: the dirty areas are
// copied to the window's surface and reach the screen together.
//
// The last frame is kept, so that a window the desktop asks to redraw
// (exposed) is repainted whole without asking the program. A failure of SDL
// while presenting is said once on the standard error, with SDL's message;
// the game plays on and the next present tries again.
#pragma once

#include <span>

#include "platform/geometry.h"

struct SDL_Window;

class WindowPresenter {
public:
    // Not owned; the window must outlive the presenter. Throws PlatformError
    // when SDL cannot draw into the window at all.
    WindowPresenter(SDL_Window* window, int width, int height);

    void present(const Image& framebuffer, std::span<const Rect> dirty);
    void repaint();  // the whole window, from the last frame

private:
    bool show(std::span<const Rect> areas);
    void reportOnce(const char* what);

    SDL_Window* window_;   // not owned
    Image shown_;          // what the window shows
    bool reported_ = false;
};
