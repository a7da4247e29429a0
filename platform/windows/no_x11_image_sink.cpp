// Windows has no X server: the window presenter always draws through SDL's
// window surface, which Windows copies to the screen with GDI.
#include "platform/sdl/x11_image_sink.h"

struct X11ImageSink::Connection {};

void X11ImageSink::preferDefaultVisual() {}

std::unique_ptr<X11ImageSink> X11ImageSink::forWindow(SDL_Window*) { return nullptr; }

X11ImageSink::~X11ImageSink() = default;

bool X11ImageSink::put(const Image&, std::span<const Rect>) { return false; }
