// The few pixel operations every painter of the program shares: filling an
// area, laying a picture with coverage over an opaque ground, and copying an
// area from one image to another of the same size. Pixels are 0xAARRGGBB;
// every area is clipped to the images first.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/geometry.h"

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

// How much of the pixel (x, y) lies inside the rectangle with corners
// rounded to the radius: 0 to 1, smoothed over one pixel at the corners.
inline double roundedCoverage(const Rect& r, int radius, int x, int y) {
    if (radius <= 0) return r.contains(x, y) ? 1.0 : 0.0;
    const double px = x + 0.5, py = y + 0.5;
    const double cx = std::clamp(px, double(r.x + radius), double(r.right() - radius));
    const double cy = std::clamp(py, double(r.y + radius), double(r.bottom() - radius));
    const double dx = px - cx, dy = py - cy;
    const double outside = std::sqrt(dx * dx + dy * dy) - radius;
    return std::clamp(0.5 - outside, 0.0, 1.0);
}

// Fills the rounded rectangle inside clip, its edge blended over what is there.
inline void fillRounded(Image& image, const Rect& r, int radius, std::uint32_t colour, const Rect& clip) {
    Rect area = clip.intersected(boundsOf(image)).intersected(r);
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            const double cover = roundedCoverage(r, radius, x, y);
            if (cover <= 0) continue;
            const auto alpha = static_cast<std::uint32_t>(cover * 255 + 0.5);
            image.at(x, y) = blendOver((alpha << 24) | (colour & 0xFFFFFF), image.at(x, y));
        }
    }
}

// The same area of two images of the same size.
inline void copyArea(const Image& from, Image& to, const Rect& area) {
    Rect r = area.intersected(boundsOf(from)).intersected(boundsOf(to));
    for (int y = r.y; y < r.bottom(); ++y) std::copy_n(from.address(r.x, y), r.width, &to.at(r.x, y));
}
