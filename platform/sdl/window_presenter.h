// Shows the program's framebuffer in an SDL window: the dirty areas are
// copied to the window and reach the screen together.
//
// On X11 the pixels go through XPutImage, converted by the program to the
// window's visual, so that every depth the X server offers works (SDL's
// window surface knows neither 30-bit nor 8-bit visuals); elsewhere
// (Wayland) through SDL's window surface. Where the window is smaller than
// the framebuffer (a screen smaller than the game), the frame is shrunk
// smoothly to the window's size, again only where it changed.
//
// The last frame is kept, so that a window the desktop asks to redraw
// (exposed) is repainted whole without asking the program. A failure while
// presenting is said once on the standard error, with the library's
// message; the game plays on and the next present tries again.
#pragma once

#include <memory>
#include <span>

#include "platform/geometry.h"

struct SDL_Window;
class X11ImageSink;

class WindowPresenter {
public:
    // Not owned; the window must outlive the presenter. width and height
    // are the framebuffer's. Throws PlatformError when the window can be
    // drawn into neither way.
    WindowPresenter(SDL_Window* window, int width, int height);
    ~WindowPresenter();

    // The window's own size, when it differs from the framebuffer's.
    void resize(int windowWidth, int windowHeight);

    void present(const Image& framebuffer, std::span<const Rect> dirty);
    void repaint();  // the whole window, from the last frame

private:
    bool show(const Image& image, std::span<const Rect> areas);
    bool showOnSurface(const Image& image, std::span<const Rect> areas);
    void reportOnce(const char* what);

    SDL_Window* window_;   // not owned
    Image shown_;          // the last frame, at the framebuffer's size
    Image scaled_;         // the frame at the window's size; empty when the sizes agree
    std::unique_ptr<X11ImageSink> x11_;
    bool reported_ = false;
};
