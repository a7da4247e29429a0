// Puts pixels into an X11 window with XPutImage, converted by the program
// itself to whatever visual the window has: true colour of any depth (8, 16,
// 24 or 30 bits) and colour-mapped or grey visuals (8 bits), where a colour
// cube is allocated in the window's colormap and the pixels are dithered
// onto it. SDL's own window surface knows neither 30-bit nor 8-bit visuals.
#pragma once

#include <memory>
#include <span>

#include "platform/geometry.h"
#include "platform/sdl/image_sink.h"

struct SDL_Window;

class X11ImageSink : public ImageSink {
public:
    // Where the screen's default visual is not true colour (an 8-bit screen),
    // tells SDL to make its next window with that visual rather than an
    // 8-bit true- or direct-colour one: with the default colormap the
    // window then shows its colours with or without a window manager. Call
    // before the window is made; does nothing off X11.
    static void preferDefaultVisual();

    // Null when the window is not an X11 window (or its visual cannot be
    // read); the caller then draws through SDL.
    static std::unique_ptr<X11ImageSink> forWindow(SDL_Window* window);
    ~X11ImageSink() override;
    X11ImageSink(const X11ImageSink&) = delete;
    X11ImageSink& operator=(const X11ImageSink&) = delete;

    // False when the X server's image could not be made.
    bool put(const Image& image, std::span<const Rect> areas) override;

private:
    struct Connection;
    explicit X11ImageSink(std::unique_ptr<Connection> connection);
    static unsigned long colormapOf(Connection& x, unsigned long own);
    std::unique_ptr<Connection> x_;
};
