// Smooth resampling of pictures: the compositor enlarges pictures when it
// draws at a whole-number scale, and the window presenter shrinks the frame
// to fit a screen smaller than the game. Bilinear, with pixel centres mapped
// onto pixel centres, so a picture keeps its place and its edges; every
// channel, alpha included, is interpolated.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/image_ops.h"

namespace image_scale_detail {

// For each destination column (or row): the first source pixel and the
// weight of the next one, in 1/256.
struct Tap {
    int first;
    int weight;
};

inline std::vector<Tap> taps(int from, int to, int begin, int end) {
    std::vector<Tap> result;
    result.reserve(static_cast<std::size_t>(end - begin));
    for (int i = begin; i < end; ++i) {
        // (i + 0.5) * from / to - 0.5, in 1/256 of a source pixel.
        std::int64_t position = ((2 * static_cast<std::int64_t>(i) + 1) * from * 256) / (2 * to) - 128;
        if (position < 0) position = 0;
        int first = static_cast<int>(position >> 8), weight = static_cast<int>(position & 255);
        if (first >= from - 1) first = from - 1, weight = 0;
        result.push_back({first, weight});
    }
    return result;
}

inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
    if (weight == 0) return a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return out;
}

}  // namespace image_scale_detail

// Fills the area of `to` (clipped to it) with `from` stretched to the size
// of `to`.
inline void resampleArea(const Image& from, Image& to, const Rect& area) {
    using namespace image_scale_detail;
    const Rect r = area.intersected(boundsOf(to));
    if (r.empty() || from.empty()) return;
    const std::vector<Tap> columns = taps(from.width, to.width, r.x, r.right());
    const std::vector<Tap> rows = taps(from.height, to.height, r.y, r.bottom());
    for (int y = r.y; y < r.bottom(); ++y) {
        const Tap row = rows[static_cast<std::size_t>(y - r.y)];
        const int below = std::min(row.first + 1, from.height - 1);
        std::uint32_t* out = &to.at(r.x, y);
        for (const Tap& column : columns) {
            const int right = std::min(column.first + 1, from.width - 1);
            const std::uint32_t top = mix(from.at(column.first, row.first), from.at(right, row.first), column.weight);
            const std::uint32_t bottom = mix(from.at(column.first, below), from.at(right, below), column.weight);
            *out++ = mix(top, bottom, row.weight);
        }
    }
}

// The whole picture at a new size.
inline Image resampled(const Image& from, int width, int height) {
    Image to{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    resampleArea(from, to, boundsOf(to));
    return to;
}
