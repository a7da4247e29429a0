// Windows has no sink of the desktop's own: the window presenter draws
// through SDL's window surface, which Windows copies to the screen with GDI.
#include "platform/desktop/native_image_sink.h"

void prepareNativeImageSink() {}

std::unique_ptr<ImageSink> nativeImageSink(SDL_Window*) { return nullptr; }
