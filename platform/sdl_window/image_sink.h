// A way of putting pixels into a window other than SDL's window surface
// (on X11: XPutImage at any visual). The window presenter uses one where the
// platform offers it, and the window surface otherwise.
#pragma once

#include <span>

#include "graphics/geometry.h"

class ImageSink {
public:
    virtual ~ImageSink() = default;
    // Puts the areas of the image (the window's size) at the same places in
    // the window; false (with SDL's error set) when that failed.
    virtual bool put(const Image& image, std::span<const Rect> areas) = 0;
};
