// Shows the program's framebuffer in an SDL window: the dirty areas are
// copied to the window and reach the screen together.
//
// The pixels go through the platform's own image sink where it gives one
// (on X11, XPutImage at every depth the X server offers, which SDL's window
// surface does not), and through SDL's window surface otherwise (Wayland,
// Windows, the browser's canvas). Where the window is smaller than
// the framebuffer (a screen smaller than the game), the frame is shrunk
// smoothly to the window's size, again only where it changed.
//
// Full screen: the frame is placed on a part of a larger window (enlarged
// by a whole number by repeating its pixels, or smoothly to any other
// size), and the rest of the window is filled with a ground colour.
//
// The last frame is kept, so that a window the desktop asks to redraw
// (exposed) is repainted whole without asking the program. A failure while
// presenting is said once on the standard error, with the library's
// message; the game plays on and the next present tries again.
#pragma once

#include <memory>
#include <span>

#include "graphics/geometry.h"

struct SDL_Window;
class ImageSink;

class WindowPresenter {
public:
    // window is not owned and must outlive the presenter; sink may be null.
    // width and height are the framebuffer's. Throws PlatformError when the
    // window can be drawn into neither way.
    WindowPresenter(SDL_Window* window, int width, int height, std::unique_ptr<ImageSink> sink);
    ~WindowPresenter();

    // The window's own size, when it differs from the framebuffer's: the
    // frame fills it.
    void resize(int windowWidth, int windowHeight);
    // The frame shown on the area of the window, the rest of the window in
    // ground (0x00RRGGBB).
    void place(int windowWidth, int windowHeight, const Rect& area, std::uint32_t ground);

    void present(const Image& framebuffer, std::span<const Rect> dirty);
    void repaint();  // the whole window, from the last frame

private:
    const Image& frameShown() const;
    Rect copyFrameInto(const Rect& area);
    bool show(const Image& image, std::span<const Rect> areas);
    bool showOnSurface(const Image& image, std::span<const Rect> areas);
    void reportOnce(const char* what);

    SDL_Window* window_;   // not owned
    Image shown_;          // the last frame, at the framebuffer's size
    Image scaled_;         // the frame at its shown size; empty when that is the framebuffer's
    Image whole_;          // the whole window, frame and ground; empty when the frame fills it
    Rect area_{};          // where the frame lies on the window
    std::unique_ptr<ImageSink> sink_;  // null: the window surface
    bool reported_ = false;
};
