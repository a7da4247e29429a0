/*
 * Draws the mute mark from shapes rather than from a picture. paintAt describes the mark in the
 * game's pixels, and pixelAt averages a 4 by 4 grid of samples of it for each output pixel at the
 * given scale. muteMark fills an image of kMuteMarkPlace's size times the scale. The pixels come
 * out as straight, not premultiplied, 0xAARRGGBB with alpha equal to coverage.
 */
#include "ui/mute_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSamples = 4;  // per pixel and direction, for smooth edges

struct Paint {
    double r, g, b, a;  // 0 to 1, not premultiplied
};

constexpr Paint kNone{0, 0, 0, 0};
constexpr Paint kPlate{0.1, 0.1, 0.1, 0.6};
constexpr Paint kSpeaker{1, 1, 1, 1};
constexpr Paint kStroke{1, 0.3, 0.25, 1};

// Distance from (x, y) to the nearest point of the segment. t is the projection onto the line,
// clamped to 0..1 so that points beyond an end measure to that end.
double distanceToSegment(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// Clamping the point into the rectangle shrunk by the radius gives the nearest corner-circle
// centre. For (0, 0) with radius 4 that centre is (4, 4), 5.66 away, so the sharp corner falls
// outside.
bool insideRounded(double x, double y, double width, double height, double radius) {
    const double cx = std::clamp(x, radius, width - radius), cy = std::clamp(y, radius, height - radius);
    return x >= 0 && y >= 0 && x <= width && y <= height && std::hypot(x - cx, y - cy) <= radius;
}

// What lies on top at a point of the mark, in the game's pixels.
Paint paintAt(double x, double y) {
    // The order of the tests sets the layering: the red cross (two segments, half-width 1.1) lies
    // over the speaker, and the speaker over the plate.
    if (distanceToSegment(x, y, 15, 6.5, 21, 13.5) <= 1.1 || distanceToSegment(x, y, 21, 6.5, 15, 13.5) <= 1.1)
        return kStroke;
    const bool body = x >= 4 && x <= 8 && y >= 7.5 && y <= 12.5;
    // The cone widens by 0.9 per pixel, from a half-height of 2.5 at x 8 to 6.55 at x 12.5.
    const bool cone = x >= 8 && x <= 12.5 && std::abs(y - 10) <= 2.5 + (x - 8) * 0.9;
    if (body || cone) return kSpeaker;
    if (insideRounded(x, y, kMuteMarkPlace.width, kMuteMarkPlace.height, 4)) return kPlate;
    return kNone;
}

std::uint32_t pixelAt(int px, int py, int scale) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const double x = (px + (sx + 0.5) / kSamples) / scale, y = (py + (sy + 0.5) / kSamples) / scale;
            const Paint p = paintAt(x, y);
            r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
        }
    }
    // A pixel that no paint reaches is fully transparent black.
    if (a <= 0) return 0;
    const auto channel = [&](double premultiplied) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(premultiplied / a, 0.0, 1.0) * 255));
    };
    // Colour is summed weighted by alpha and then divided back out, while alpha is the mean
    // coverage. With 8 of 16 samples on the plate (alpha 0.6) and 8 on nothing, a is 4.8, alpha is
    // lround(76.5) = 77 and red is 0.1, which gives 26.
    const auto alpha = static_cast<std::uint32_t>(std::lround(a / (kSamples * kSamples) * 255));
    return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace

Image muteMark(int scale) {
    // A scale below 1 draws at 1, and scale 2 gives a 48 by 40 image.
    scale = std::max(1, scale);
    Image mark{kMuteMarkPlace.width * scale, kMuteMarkPlace.height * scale, {}};
    mark.pixels.resize(static_cast<std::size_t>(mark.width) * mark.height);
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x) mark.at(x, y) = pixelAt(x, y, scale);
    return mark;
}
