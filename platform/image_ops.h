// The few pixel operations every painter of the program shares: filling an
// area, laying a picture with coverage over an opaque ground, and copying an
// area from one image to another of the same size. Pixels are 0xAARRGGBB;
// every area is clipped to the images first.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/geometry.h"

// A pixel whose alpha is its coverage, laid over an opaque ground.
inline std::uint32_t blendOver(std::uint32_t over, std::uint32_t ground) {
    std::uint32_t a = over >> 24;
    if (a == 255) return over;
    if (a == 0) return ground | 0xFF000000u;
    auto channel = [&](int shift) {
        std::uint32_t o = (over >> shift) & 0xFF, g = (ground >> shift) & 0xFF;
        return ((o * a + g * (255 - a) + 127) / 255) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

inline Rect boundsOf(const Image& image) { return {0, 0, image.width, image.height}; }

inline void fillArea(Image& image, const Rect& area, std::uint32_t colour) {
    Rect r = area.intersected(boundsOf(image));
    for (int y = r.y; y < r.bottom(); ++y) std::fill_n(&image.at(r.x, y), r.width, colour);
}

// Lays the picture with its top-left corner at (left, top), inside clip.
inline void blendImage(Image& image, const Image& picture, int left, int top, const Rect& clip) {
    Rect r = clip.intersected(boundsOf(image)).intersected({left, top, picture.width, picture.height});
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) image.at(x, y) = blendOver(picture.at(x - left, y - top), image.at(x, y));
    }
}

// The same area of two images of the same size.
inline void copyArea(const Image& from, Image& to, const Rect& area) {
    Rect r = area.intersected(boundsOf(from)).intersected(boundsOf(to));
    for (int y = r.y; y < r.bottom(); ++y) std::copy_n(from.address(r.x, y), r.width, &to.at(r.x, y));
}
