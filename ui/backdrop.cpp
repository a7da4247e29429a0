#include "ui/backdrop.h"

#include <algorithm>
#include <cmath>

#include "graphics/image_ops.h"

namespace {

// The shadow at scale 1: cast this far down, fading out over this many
// pixels, and this dark right under the panel's edge.
constexpr int kShadowDrop = 6;
constexpr int kShadowReach = 14;
constexpr double kShadowStrength = 0.5;

std::uint32_t darkened(std::uint32_t pixel, int keepOf256) {
    auto channel = [&](int shift) { return ((((pixel >> shift) & 0xFF) * keepOf256) >> 8) << shift; };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// How far a point lies outside a rectangle with rounded corners; negative
// inside it.
double outside(const Rect& r, int radius, double x, double y) {
    const double dx = std::max({r.x + radius - x, x - (r.right() - radius), 0.0});
    const double dy = std::max({r.y + radius - y, y - (r.bottom() - radius), 0.0});
    return std::hypot(dx, dy) - radius;
}

}  // namespace

void dimArea(Image& frame, const Rect& area, int percent) {
    const Rect r = area.intersected(boundsOf(frame));
    const int keep = 256 * (100 - percent) / 100;
    for (int y = r.y; y < r.bottom(); ++y) {
        std::uint32_t* row = &frame.at(r.x, y);
        for (int x = 0; x < r.width; ++x) row[x] = darkened(row[x], keep);
    }
}

void castShadow(Image& frame, const Rect& panel, int radius, const Rect& clip, int scale) {
    const int reach = kShadowReach * scale;
    const Rect cast{panel.x, panel.y + kShadowDrop * scale, panel.width, panel.height};
    const Rect r = clip.intersected(boundsOf(frame))
                       .intersected({cast.x - reach, cast.y - reach, cast.width + 2 * reach, cast.height + 2 * reach});
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            // Full strength a quarter of the reach inside the edge, gone at the reach outside it.
            const double beyond = outside(cast, radius, x + 0.5, y + 0.5);
            const double t = std::clamp((beyond + reach * 0.25) / (reach * 1.25), 0.0, 1.0);
            const double shade = kShadowStrength * (1.0 - t) * (1.0 - t);
            if (shade > 0.0) frame.at(x, y) = darkened(frame.at(x, y), static_cast<int>(256 * (1.0 - shade)));
        }
    }
}
