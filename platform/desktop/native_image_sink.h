// The desktop's own way of putting pixels into its window, where it has one
// that shows more screens than SDL's window surface. On X11 that is
// XPutImage, with the pixels converted by the program itself to whatever
// visual the window has: true colour of any depth (8, 16, 24 or 30 bits) and
// colour-mapped or grey visuals (8 bits), where a colour cube is allocated
// in the window's colormap and the pixels are dithered onto it (SDL's own
// window surface knows neither 30-bit nor 8-bit visuals). On Windows, SDL's
// window surface, which Windows copies to the screen with GDI, shows every
// screen: there is no sink of the desktop's own.
#pragma once

#include <memory>

#include "platform/sdl_window/image_sink.h"

struct SDL_Window;

// Readies SDL's next window for the sink: where the screen's default visual
// is not true colour (an 8-bit X screen), SDL is told to make the window
// with that visual, so that with the default colormap it shows its colours
// with or without a window manager. Call before the window is made.
void prepareNativeImageSink();

// The sink for the window; null where the desktop has none for it (not an
// X11 window, or its visual cannot be read): the caller then draws through
// SDL's window surface.
std::unique_ptr<ImageSink> nativeImageSink(SDL_Window* window);
