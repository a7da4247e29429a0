#include "ui/label_text.h"

#include <algorithm>
#include <cmath>

#include "graphics/image_ops.h"

namespace {

constexpr int kSmallestHeight = 4;

}  // namespace

Image renderLabelText(TextRenderer& renderer, const std::string& utf8, const LabelTextRequest& request) {
    Image text = renderer.render(utf8, request.height, request.colour, request.face);
    const int room = request.room > 0 ? request.room - 2 * request.outline : 0;
    int height = request.height;
    // A smaller size in proportion first, then a pixel less at a time while
    // the face's rounding still leaves it too wide.
    while (room > 0 && text.width > room && height > kSmallestHeight) {
        const int guess = static_cast<int>(std::floor(height * static_cast<double>(room) / text.width));
        height = std::clamp(guess, kSmallestHeight, height - 1);
        text = renderer.render(utf8, height, request.colour, request.face);
    }
    return request.outline > 0 ? outlinedText(text, request.outline, kOutlineColour) : text;
}

// Each pixel of the ring takes the most coverage of the text within width
// pixels of it (a disc), then the text is laid over the ring.
Image outlinedText(const Image& text, int width, std::uint32_t colour) {
    if (text.empty() || width <= 0) return text;
    Image out;
    out.width = text.width + 2 * width;
    out.height = text.height + 2 * width;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    const double reach = width + 0.5;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            std::uint32_t most = 0;
            for (int dy = -width; dy <= width && most < 255; ++dy) {
                const int sy = y - width + dy;
                if (sy < 0 || sy >= text.height) continue;
                for (int dx = -width; dx <= width; ++dx) {
                    const int sx = x - width + dx;
                    if (sx < 0 || sx >= text.width || dx * dx + dy * dy > reach * reach) continue;
                    most = std::max(most, text.at(sx, sy) >> 24);
                }
            }
            out.at(x, y) = (most << 24) | (colour & 0xFFFFFFu);
        }
    }
    // The text over its ring, coverage over coverage.
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
            const std::uint32_t over = text.at(x, y), a = over >> 24;
            if (a == 0) continue;
            std::uint32_t& under = out.at(x + width, y + width);
            const std::uint32_t ua = under >> 24;
            const std::uint32_t alpha = a + ua * (255 - a) / 255;
            const std::uint32_t mixed = blendOver(over, under | 0xFF000000u) & 0xFFFFFFu;
            under = (alpha << 24) | mixed;
        }
    }
    return out;
}
